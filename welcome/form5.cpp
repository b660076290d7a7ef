#include "form5.h"

#include "controls.h"
#include "fonts.h"
#include "programend.h"
#include "screentexts.h"
#include "twips.h"

namespace {

struct Place {
    int left, top, width, height;
    qreal points;
};

// Label1 to Label8: heading, the three names (right to left, stepping down), their
// three addresses below them, and the closing text.
constexpr Place places[] = {
    {3240, 960, 2895, 615, 24},  {6360, 2280, 3015, 495, 18}, {3240, 3000, 3255, 495, 18},
    {480, 3840, 3015, 495, 18},  {6360, 2640, 3015, 495, 18}, {3000, 3360, 3735, 495, 18},
    {240, 4200, 3735, 495, 18},  {360, 4920, 8895, 1215, 18},
};

} // namespace

Form5::Form5()
    : Form(QStringLiteral("Form5"), QString(67, QLatin1Char(' ')) + QStringLiteral("Kelvadori "),
           9585, 7170)
{
    const ScreenTexts &texts = ScreenTexts::instance();
    const QString captions[] = {
        texts.creditsHeading,
        texts.contributors[0].name,
        texts.contributors[1].name,
        texts.contributors[2].name,
        texts.contributors[0].address,
        texts.contributors[1].address,
        texts.contributors[2].address,
        texts.closing,
    };
    for (int n = 1; n <= 8; ++n) {
        const Place &place = places[n - 1];
        m_labels[size_t(n - 1)] =
            new Label(this, QStringLiteral("Label%1").arg(n),
                      twips::rect(place.left, place.top, place.width, place.height),
                      captions[n - 1], fonts::designFont(fonts::msSansSerif, place.points, true));
    }
    Command1 = new CommandButton(this, QStringLiteral("Command1"),
                                 twips::rect(3960, 6600, 1935, 375), QStringLiteral("موافق"));
    Command1->setToolTip(texts.okToolTip);
    connect(Command1, &CommandButton::Click, this, &Form5::Command1_Click);
    setFocusOrder({Command1});
}

void Form5::Command1_Click() { programend::end(0); }
