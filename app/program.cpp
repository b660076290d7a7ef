#include "program.h"

#include "form1.h"

Program::Program() = default;
Program::~Program() = default;

Form1 &Program::form1()
{
    if (!m_form1)
        m_form1 = std::make_unique<Form1>(*this);
    return *m_form1;
}

void Program::start() { form1().Show(); }
