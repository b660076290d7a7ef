// The texts of the welcome, introduction and credits windows.
#pragma once

#include <QString>
#include <array>

struct Contributor {
    QString name;
    QString address;
};

struct ScreenTexts {
    QString opening;       // the welcome window's first line
    QString welcome;       // the welcome text, lines ended by CR LF
    QString introduction;  // the introduction window's text, lines ended by CR LF
    QString creditsHeading;
    std::array<Contributor, 3> contributors;
    QString closing;       // the credits window's closing text, lines ended by CR LF
    QString okToolTip;

    static const ScreenTexts &instance();
};
