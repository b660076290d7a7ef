// The introduction window. It is part of the design but nothing ever opens it.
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
