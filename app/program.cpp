#include "program.h"

#include "form1.h"
#include "form2.h"
#include "form4.h"
#include "form5.h"
#include "fonts.h"

#include <QApplication>

namespace {

// A window is built on the first use of its name and kept from then on.
template<typename Window, typename... Arguments>
Window &firstUse(std::unique_ptr<Window> &window, Arguments &...arguments)
{
    if (!window)
        window = std::make_unique<Window>(arguments...);
    return *window;
}

} // namespace

Program::Program() { QApplication::setFont(fonts::interfaceFont(QApplication::font())); }
Program::~Program() = default;

Form1 &Program::form1() { return firstUse(m_form1, *this); }
Form2 &Program::form2() { return firstUse(m_form2, *this); }
Form4 &Program::form4() { return firstUse(m_form4, *this); }
Form5 &Program::form5() { return firstUse(m_form5); }

void Program::start() { form4().Show(); }
