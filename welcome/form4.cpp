#include "form4.h"

#include "controls.h"
#include "fonts.h"
#include "form1.h"
#include "program.h"
#include "screentexts.h"
#include "twips.h"

Form4::Form4(Program &program)
    : Form(QStringLiteral("Form4"), QString(62, QLatin1Char(' ')) + QStringLiteral("Kelvadori "),
           9570, 7050)
    , m_program(program)
{
    const ScreenTexts &texts = ScreenTexts::instance();
    Label2 = new Label(this, QStringLiteral("Label2"), twips::rect(1560, 240, 6375, 615),
                       texts.opening, fonts::designFont(fonts::msSansSerif, 24, true));
    Label1 = new Label(this, QStringLiteral("Label1"), twips::rect(480, 1080, 8655, 4215),
                       texts.welcome, fonts::designFont(fonts::msSansSerif, 18, true));
    Image6 = new Image(this, QStringLiteral("Image6"), twips::rect(4080, 5280, 1575, 1575),
                       QStringLiteral(":/assets/start.gif"));
    connect(Image6, &Image::Click, this, &Form4::Image6_Click);
}

void Form4::Image6_Click()
{
    m_program.form1().Show();
    Hide();
}
