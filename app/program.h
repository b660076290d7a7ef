// The program's windows. Each exists at most once, built on first use and kept
// until the program ends.
#pragma once

#include <memory>

class Form1;

class Program
{
public:
    Program();
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    Form1 &form1();
    bool hasForm1() const { return m_form1 != nullptr; }

    // Shows the first window.
    void start();

private:
    std::unique_ptr<Form1> m_form1;
};
