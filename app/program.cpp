#include "program.h"

#include "form1.h"
#include "form2.h"
#include "form4.h"
#include "form5.h"

Program::Program() = default;
Program::~Program() = default;

Form1 &Program::form1()
{
    if (!m_form1)
        m_form1 = std::make_unique<Form1>(*this);
    return *m_form1;
}

Form2 &Program::form2()
{
    if (!m_form2)
        m_form2 = std::make_unique<Form2>(*this);
    return *m_form2;
}

Form4 &Program::form4()
{
    if (!m_form4)
        m_form4 = std::make_unique<Form4>(*this);
    return *m_form4;
}

Form5 &Program::form5()
{
    if (!m_form5)
        m_form5 = std::make_unique<Form5>();
    return *m_form5;
}

void Program::start() { form4().Show(); }
