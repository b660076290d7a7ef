/*
 * Builds the welcome window from layout positions and the shared ScreenTexts, then connects the
 * picture's click to the handler that moves on. The handler reaches the questionnaire through the
 * Program reference, which must therefore outlive this form.
 */
#include "form4.h"

#include "controls.h"
#include "fonts.h"
#include "form1.h"
#include "layout.h"
#include "program.h"
#include "screentexts.h"
#include "twips.h"

Form4::Form4(Program &program)
    : Form(QStringLiteral("Form4"), layout::title(layout::form4::title), layout::form4::size.width,
           layout::form4::size.height)
    , m_program(program)
{
    using namespace layout::form4;
    const ScreenTexts &texts = ScreenTexts::instance();
    Label2 = new Label(this, QStringLiteral("Label2"), twips::rect(opening.box), texts.opening,
                       fonts::labelFont(fonts::msSansSerif, opening.points, true));
    Label1 = new Label(this, QStringLiteral("Label1"), twips::rect(welcome.box), texts.welcome,
                       fonts::labelFont(fonts::msSansSerif, welcome.points, true));
    Image6 = new Image(this, QStringLiteral("Image6"), twips::rect(startPicture),
                       QStringLiteral(":/assets/start.gif"));
    connect(Image6, &Image::Click, this, &Form4::Image6_Click);
}

void Form4::Image6_Click()
{
    // The next window is shown before this one hides, so the program is not left without a visible
    // window in between.
    m_program.form1().Show();
    Hide();
}
