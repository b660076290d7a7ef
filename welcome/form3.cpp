#include "form3.h"

#include "controls.h"
#include "fonts.h"
#include "screentexts.h"
#include "twips.h"

Form3::Form3()
    : Form(QStringLiteral("Form3"), QString(70, QLatin1Char(' ')) + QStringLiteral("Kelvadori "),
           9540, 7050)
{
    Label1 = new Label(this, QStringLiteral("Label1"), twips::rect(600, 960, 8415, 5655),
                       ScreenTexts::instance().introduction,
                       fonts::designFont(fonts::msSansSerif, 18, false));
    // Unlike every other label, this one is opaque.
    Label1->setAutoFillBackground(true);
}
