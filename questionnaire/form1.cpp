#include "form1.h"

#include "controls.h"
#include "fonts.h"
#include "form2.h"
#include "profiles.h"
#include "program.h"
#include "questionbank.h"
#include "runtimeerror.h"
#include "twips.h"

namespace {

const QString caption = QString(70, QLatin1Char(' ')) + QStringLiteral("Kelvadori ");

constexpr std::uint32_t windowBackground = 0x80000005;

struct Picture {
    int number;
    int left, top, width, height;
    const char *file;
};

// In drawing order: the frame bars lie under every label.
constexpr Picture pictures[] = {
    {3, 4320, 240, 5100, 1065, "bar_heading.gif"},
    {5, 960, 1800, 8295, 855, "bar_question.gif"},
    {1, 840, 3600, 8295, 855, "bar_option.gif"},
    {2, 840, 4800, 8295, 855, "bar_option.gif"},
    {4, 720, 6000, 1065, 855, "next.gif"},
    {7, 1800, 1920, 5955, 1695, "banner.gif"},
    {6, 4080, 4320, 1575, 1575, "start.gif"},
};

struct Role {
    int left, top, width, height;
    qreal points;
};

// Heading, question, first option, second option.
constexpr Role roles[] = {
    {4680, 360, 4518, 735, 14.25},
    {1080, 1920, 8055, 615, 18},
    {840, 3720, 8175, 615, 14.25},
    {840, 4920, 8175, 615, 14.25},
};

struct LabelDesign {
    QRect rect;
    QString family = fonts::akhbar;
    qreal points;
    std::uint32_t foreColor = windowBackground;
};

LabelDesign labelDesign(int n)
{
    const Role &role = roles[(n - 1) % 4];
    LabelDesign design{twips::rect(role.left, role.top, role.width, role.height), fonts::akhbar,
                       role.points};
    switch (n) {
    case 1:
        design.rect = twips::rect(4440, 360, 4815, 735);
        break;
    case 2:
        design.foreColor = 0x8000000E;
        break;
    case 3:
        design.foreColor = 0x80000004;
        design.family = fonts::msSansSerif;
        design.points = 13.5;
        break;
    case 4:
        design.foreColor = 0x80000004;
        break;
    case 5:
        design.foreColor = 0x80000009;
        break;
    default:
        break;
    }
    return design;
}

QString labelCaption(const QuestionBank &bank, int n)
{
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
    : Form(QStringLiteral("Form1"), caption, 9570, 7200)
    , m_program(program)
{
    for (const Picture &picture : pictures) {
        auto *image = new Image(this, QStringLiteral("Image%1").arg(picture.number),
                                twips::rect(picture.left, picture.top, picture.width, picture.height),
                                QStringLiteral(":/assets/") + QLatin1String(picture.file));
        m_images[picture.number - 1] = image;
    }
    image(1)->setCursor(Qt::SizeAllCursor);
    connect(image(4), &Image::Click, this, &Form1::Image4_Click);
    connect(image(6), &Image::Click, this, &Form1::Image6_Click);

    const QuestionBank &bank = QuestionBank::instance();
    for (int n = 1; n <= QuestionBank::labelCount; ++n) {
        const LabelDesign design = labelDesign(n);
        auto *label = new Label(this, QStringLiteral("Label%1").arg(n), design.rect,
                                labelCaption(bank, n),
                                fonts::designFont(design.family, design.points, true),
                                design.foreColor);
        m_labels[n - 1] = label;
        if (const int role = (n - 1) % 4; role >= 2) {
            const int k = (n - 1) / 4 + 1;
            const Option option = role == 2 ? Option::First : Option::Second;
            connect(label, &Label::Click, this, [this, k, option] { SelectAnswer(k, option); });
        }
    }

    m_commands[0] = new CommandButton(this, QStringLiteral("Command1"),
                                      twips::rect(3840, 2880, 1815, 615),
                                      QStringLiteral("النتيجة"), false);
    connect(command(1), &CommandButton::Click, this, &Form1::Command1_Click);
    // Three spare buttons and a text box that nothing ever shows.
    for (int n = 2; n <= 4; ++n)
        m_commands[n - 1] = new CommandButton(this, QStringLiteral("Command%1").arg(n),
                                              twips::rect(240, 240 + 480 * (n - 2), 1215, 375),
                                              QStringLiteral("Command%1").arg(n), false);
    Text1 = new TextBox(this, QStringLiteral("Text1"), twips::rect(240, 1800, 1215, 375), false);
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
    if (k >= 2 && k <= 28) {
        image(4)->setVisible(false);
        for (int n = 4 * k - 7; n <= 4 * k - 4; ++n)
            label(n)->setVisible(false);
        for (int n = 4 * k - 3; n <= 4 * k; ++n)
            label(n)->setVisible(true);
    }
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
    // Every question is answered on its own page before this button shows, so each
    // pair holds exactly one 1. Anything else is a fault, never scored into a result.
    for (int k = 1; k <= QuestionBank::questionCount; ++k)
        if (x(2 * k - 1) + x(2 * k) != 1 || x(2 * k - 1) * x(2 * k) != 0)
            throw RuntimeError(QStringLiteral("question %1 has no single answer").arg(k));

    QString codeText;
    for (int d = 1; d <= 4; ++d) {
        qint16 first = 0;
        qint16 second = 0;
        for (int k = 7 * d - 6; k <= 7 * d; ++k) {
            first = add16(first, x(2 * k - 1));
            second = add16(second, x(2 * k));
        }
        int digit = 0;
        if (first > second)
            digit = 2 * d - 1;
        if (second > first)
            digit = 2 * d;
        if (digit == 0)
            throw RuntimeError(QStringLiteral("dimension %1 has no majority").arg(d));
        codeText += QString::number(digit);
    }
    g = qint16(codeText.toShort());

    bool shown = false;
    for (const TypeProfile &profile : ProfileTable::instance().profiles) {
        if (g != profile.code)
            continue;
        Form2 &form2 = m_program.form2();
        form2.Show();
        Hide();
        form2.label(profile.firstLabel)->setVisible(true);
        form2.command(profile.number)->setVisible(true);
        // The continue button takes the focus, so that a stray key turns a page
        // instead of throwing the result away with the restart.
        form2.focusFirstButton();
        shown = true;
    }
    if (!shown)
        throw RuntimeError(QStringLiteral("no profile has the type code %1").arg(g));
}
