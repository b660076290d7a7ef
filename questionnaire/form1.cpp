/*
 * Builds the questionnaire window once, then runs a test by switching what is visible and enabled.
 * SelectAnswer sets a pair of flags and reveals Image4; Image4_Click steps QuestionPage and swaps
 * in the next four labels, until page 29 brings up the result button. Command1_Click turns the
 * flags into g, looks up the matching profile and hands over to Form2. Image6_Click starts each
 * run by clearing the flags and going back to page 1.
 */
#include "form1.h"

#include "controls.h"
#include "fonts.h"
#include "form2.h"
#include "layout.h"
#include "profiles.h"
#include "program.h"
#include "questionbank.h"
#include "runtimeerror.h"
#include "scoring.h"
#include "screentexts.h"
#include "twips.h"

namespace {

constexpr std::uint32_t windowBackground = 0x80000005;

struct LabelStyle {
    QRect rect;
    QString family = fonts::akhbar;
    qreal points;
    std::uint32_t foreColor = windowBackground;
};

// Labels cycle through four roles, so label 7 has role (7 - 1) % 4 = 2, a first option. Labels 2
// to 5 then get colours of their own, and label 3 its own font and size as well; later labels keep
// the defaults.
LabelStyle labelStyle(int n)
{
    LabelStyle style{twips::rect(layout::form1::label(n)), fonts::akhbar,
                     layout::form1::roles[(n - 1) % 4].points};
    switch (n) {
    case 2:
        style.foreColor = 0x8000000E;
        break;
    case 3:
        style.foreColor = 0x80000004;
        style.family = fonts::msSansSerif;
        style.points = 13.5;
        break;
    case 4:
        style.foreColor = 0x80000004;
        break;
    case 5:
        style.foreColor = 0x80000009;
        break;
    default:
        break;
    }
    return style;
}

QString labelCaption(const QuestionBank &bank, int n)
{
    // Label 7 gives entry 6 / 4 = 1, the second question, and the remainder 2 picks its first
    // option.
    const QuestionEntry &entry = bank.entries[(n - 1) / 4];
    switch ((n - 1) % 4) {
    case 0:
        return entry.heading;
    case 1:
        return entry.question;
    case 2:
        return entry.options[0];
    default:
        return entry.options[1];
    }
}

} // namespace

Form1::Form1(Program &program)
    : Form(QStringLiteral("Form1"), layout::title(layout::form1::title), layout::form1::size.width,
           layout::form1::size.height)
    , m_program(program)
{
    for (const layout::form1::Picture &picture : layout::form1::pictures) {
        auto *image = new Image(this, QStringLiteral("Image%1").arg(picture.number),
                                twips::rect(picture.box),
                                QStringLiteral(":/assets/") + QLatin1String(picture.file));
        // The picture's number picks the slot, not its place in the table, so image(n) is right
        // whatever the table's order. Numbers must stay within 1 to 7.
        m_images[picture.number - 1] = image;
    }
    image(1)->setCursor(Qt::SizeAllCursor);
    connect(image(4), &Image::Click, this, &Form1::Image4_Click);
    connect(image(6), &Image::Click, this, &Form1::Image6_Click);

    const QuestionBank &bank = QuestionBank::instance();
    for (int n = 1; n <= QuestionBank::labelCount; ++n) {
        const LabelStyle style = labelStyle(n);
        auto *label = new Label(this, QStringLiteral("Label%1").arg(n), style.rect,
                                labelCaption(bank, n),
                                fonts::labelFont(style.family, style.points, true),
                                style.foreColor);
        m_labels[n - 1] = label;
        if (const int role = (n - 1) % 4; role >= 2) {
            // k and option are captured by value because both end with this pass of the loop.
            // Label 7 gives k = 2 and Option::First.
            const int k = (n - 1) / 4 + 1;
            const Option option = role == 2 ? Option::First : Option::Second;
            connect(label, &Label::Click, this, [this, k, option] { SelectAnswer(k, option); });
        }
    }

    m_commands[0] = new CommandButton(this, QStringLiteral("Command1"),
                                      twips::rect(layout::form1::resultButton),
                                      ScreenTexts::instance().buttons.result, false);
    connect(command(1), &CommandButton::Click, this, &Form1::Command1_Click);
    // Three spare buttons and a text box that nothing ever shows.
    for (int n = 2; n <= 4; ++n)
        m_commands[n - 1] = new CommandButton(this, QStringLiteral("Command%1").arg(n),
                                              twips::rect(layout::form1::spareButton(n)),
                                              QStringLiteral("Command%1").arg(n), false);
    Text1 = new TextBox(this, QStringLiteral("Text1"), twips::rect(layout::form1::textBox),
                        false);
}

qint16 &Form1::x(int n)
{
    Q_ASSERT(n >= 1 && n <= 56);
    return m_flags[n - 1];
}

qint16 Form1::x(int n) const
{
    Q_ASSERT(n >= 1 && n <= 56);
    return m_flags[n - 1];
}

Label *Form1::label(int n) const { return m_labels.at(n - 1); }
Image *Form1::image(int n) const { return m_images.at(n - 1); }
CommandButton *Form1::command(int n) const { return m_commands.at(n - 1); }

// Hides the question pages, then goes through the Start handler itself, so the window opens on
// question 1 without a click on Start.
void Form1::Load()
{
    QuestionPage = 1;
    for (int n : {1, 2, 3, 4, 5})
        image(n)->setVisible(false);
    for (int n = 1; n <= QuestionBank::labelCount; ++n)
        label(n)->setVisible(false);
    Image6_Click();
}

void Form1::Image6_Click()
{
    // Image4 is left out: it stays hidden until SelectAnswer shows it, so no question can be
    // passed by clicking without an answer.
    for (int n : {1, 2, 3, 5})
        image(n)->setVisible(true);
    for (int n = 1; n <= 4; ++n)
        label(n)->setVisible(true);
    image(6)->setVisible(false);
    image(7)->setVisible(false);
    QuestionPage = 1;
    for (int n = 1; n <= 56; ++n)
        x(n) = 0;
}

void Form1::SelectAnswer(int k, Option option)
{
    // Both flags are written each time, so a changed answer moves the 1 instead of adding a
    // second, which scoring would reject. For k = 2 and Option::First, x3 becomes 1 and x4 becomes
    // 0, label 7 is disabled as the chosen one and label 8 is enabled for a change of mind.
    const bool first = option == Option::First;
    x(2 * k - 1) = first ? 1 : 0;
    x(2 * k) = first ? 0 : 1;
    label(4 * k - 1)->setEnabled(!first);
    label(4 * k)->setEnabled(first);
    image(4)->setVisible(true);
}

void Form1::Image4_Click()
{
    QuestionPage = add16(QuestionPage, 1);
    const int k = QuestionPage;
    // At k = 2, labels 1 to 4 are hidden and 5 to 8 shown. Image4 goes too, until the new question
    // has its answer.
    if (k >= 2 && k <= 28) {
        image(4)->setVisible(false);
        for (int n = 4 * k - 7; n <= 4 * k - 4; ++n)
            label(n)->setVisible(false);
        for (int n = 4 * k - 3; n <= 4 * k; ++n)
            label(n)->setVisible(true);
    }
    // One past the last question: 109 to 112 are the labels of question 28, and no further four
    // exist to show.
    if (k == 29) {
        image(4)->setVisible(false);
        for (int n = 109; n <= 112; ++n)
            label(n)->setVisible(false);
        for (int n : {1, 2, 3, 5})
            image(n)->setVisible(false);
        command(1)->setVisible(true);
    }
}

void Form1::Command1_Click()
{
    // Scoring and lookup both come before any window changes, so a RuntimeError from either leaves
    // Form2 unshown.
    g = scoring::typeCode(m_flags);
    const TypeProfile &profile = ProfileTable::instance().profileOfCode(g);
    Form2 &form2 = m_program.form2();
    form2.Show();
    Hide();
    // Form2 creates its description labels hidden and its restart hides them again, so this is the
    // only page on show and nothing of an earlier result lies under it.
    form2.label(profile.firstLabel)->setVisible(true);
    form2.command(profile.number)->setVisible(true);
    // The continue button takes the focus, so that a stray key turns a page
    // instead of throwing the result away with the restart.
    form2.focusFirstButton();
}
