// The welcome window, the program's first: an opening line, a short welcome text
// and the Start picture, which opens the questionnaire and hides this window.
#pragma once

#include "form.h"

class Program;
class Label;
class Image;

class Form4 : public Form
{
    Q_OBJECT
public:
    explicit Form4(Program &program);

    Label *label(int n) const { return n == 1 ? Label1 : Label2; }
    Image *image6() const { return Image6; }

    void Image6_Click();

private:
    Program &m_program;
    Label *Label1;
    Label *Label2;
    Image *Image6;
};
