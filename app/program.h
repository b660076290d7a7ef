// The program's windows. Each exists at most once, built on first use and kept
// until the program ends; the introduction window is never built.
#pragma once

#include <memory>

class Form1;
class Form2;
class Form4;
class Form5;

class Program
{
public:
    Program();
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    Form1 &form1();
    Form2 &form2();
    Form4 &form4();
    Form5 &form5();

    bool hasForm1() const { return m_form1 != nullptr; }
    bool hasForm2() const { return m_form2 != nullptr; }
    bool hasForm5() const { return m_form5 != nullptr; }

    // Shows the start-up window.
    void start();

private:
    // Declared so that the windows are destroyed in reverse order of creation.
    std::unique_ptr<Form4> m_form4;
    std::unique_ptr<Form1> m_form1;
    std::unique_ptr<Form2> m_form2;
    std::unique_ptr<Form5> m_form5;
};
