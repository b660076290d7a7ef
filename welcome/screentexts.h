// The texts of the welcome, introduction and credits windows, and the button captions
// of every window.
#pragma once

#include <QString>
#include <array>

struct Contributor {
    QString name;
    QString address;
};

struct ButtonCaptions {
    QString result;          // the questionnaire's result button
    QString continueReading; // the report's sixteen continue buttons
    QString restart;
    QString exit;
    QString ok;              // the credits window's OK button
};

struct ScreenTexts {
    QString opening;       // the welcome window's first line
    QString welcome;       // the welcome text, lines ended by CR LF
    QString introduction;  // the introduction window's text, lines ended by CR LF
    QString creditsHeading;
    std::array<Contributor, 3> contributors;
    QString closing;       // the credits window's closing text, lines ended by CR LF
    QString okToolTip;
    ButtonCaptions buttons;

    static const ScreenTexts &instance();
};
