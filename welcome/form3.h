// The introduction window: built with its text and layout like the others, but
// nothing in the program ever opens it.
#pragma once

#include "form.h"

class Label;

class Form3 : public Form
{
    Q_OBJECT
public:
    Form3();

    Label *label1() const { return Label1; }

private:
    Label *Label1;
};
