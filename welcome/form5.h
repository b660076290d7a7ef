// The credits window, the last of a run: who prepared the questionnaire, how to reach
// them, and the OK button that ends the program.
#pragma once

#include "form.h"

#include <array>

class Label;
class CommandButton;

class Form5 : public Form
{
    Q_OBJECT
public:
    Form5();

    Label *label(int n) const { return m_labels.at(size_t(n - 1)); } // Label1 .. Label8
    CommandButton *command1() const { return Command1; }

    void Command1_Click();

private:
    std::array<Label *, 8> m_labels{};
    CommandButton *Command1;
};
