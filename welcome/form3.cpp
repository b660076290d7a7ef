/*
 * Builds a window holding a single label: the name, title and size go to the Form base, while the
 * label takes its box and point size from layout and its text from ScreenTexts.
 */
#include "form3.h"

#include "controls.h"
#include "fonts.h"
#include "layout.h"
#include "screentexts.h"
#include "twips.h"

Form3::Form3()
    : Form(QStringLiteral("Form3"), layout::title(layout::form3::title), layout::form3::size.width,
           layout::form3::size.height)
{
    using layout::form3::text;
    Label1 = new Label(this, QStringLiteral("Label1"), twips::rect(text.box),
                       ScreenTexts::instance().introduction,
                       fonts::labelFont(fonts::msSansSerif, text.points, false));
    // Unlike every other label, this one is opaque.
    Label1->setAutoFillBackground(true);
}
