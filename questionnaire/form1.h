// The questionnaire window: the 112 labels of the question bank standing on four
// frame bars, the Next and Start pictures, the title banner and the result button.
// It keeps the state of a test: the answer flags x1 to x56, the type code g and the
// question page on show.
#pragma once

#include "form.h"
#include "scoring.h"

#include <QtGlobal>
#include <array>

class Program;
class Label;
class Image;
class CommandButton;
class TextBox;

class Form1 : public Form
{
    Q_OBJECT
public:
    enum class Option { First, Second };

    explicit Form1(Program &program);

    // Public members the report's restart writes directly.
    qint16 g = 0;
    qint16 &x(int n);            // answer flag x1 .. x56
    qint16 x(int n) const;

    qint16 questionPage() const { return QuestionPage; }

    Label *label(int n) const;   // Label1 .. Label112
    Image *image(int n) const;   // Image1 .. Image7
    CommandButton *command(int n) const; // Command1 .. Command4
    TextBox *text1() const { return Text1; }

    // Click handlers.
    void Image6_Click();  // Start picture
    void Image4_Click();  // Next picture
    void Command1_Click(); // result button

    void SelectAnswer(int k, Option option);

protected:
    void Load() override;

private:
    Program &m_program;
    scoring::Flags m_flags{};
    qint16 QuestionPage = 0;

    std::array<Label *, 112> m_labels{};
    std::array<Image *, 7> m_images{};
    std::array<CommandButton *, 4> m_commands{};
    TextBox *Text1 = nullptr;
};
