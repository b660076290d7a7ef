/*
 * Builds the credits window from two parallel lists, the captions gathered here and the label
 * boxes in layout, matched by position. The OK button's click leads to the handler that ends the
 * program with code 0.
 */
#include "form5.h"

#include "controls.h"
#include "fonts.h"
#include "layout.h"
#include "programend.h"
#include "screentexts.h"
#include "twips.h"

Form5::Form5()
    : Form(QStringLiteral("Form5"), layout::title(layout::form5::title), layout::form5::size.width,
           layout::form5::size.height)
{
    const ScreenTexts &texts = ScreenTexts::instance();
    // The order is the label numbering: Label1 is the heading, 2 to 4 the names, 5 to 7 the
    // addresses in the same order, and 8 the closing text. Moving an entry puts it in another
    // label's box.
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
        const layout::LabelBox &place = layout::form5::labels[n - 1];
        m_labels[size_t(n - 1)] =
            new Label(this, QStringLiteral("Label%1").arg(n), twips::rect(place.box),
                      captions[n - 1], fonts::labelFont(fonts::msSansSerif, place.points, true));
    }
    Command1 = new CommandButton(this, QStringLiteral("Command1"),
                                 twips::rect(layout::form5::okButton), texts.buttons.ok);
    Command1->setToolTip(texts.okToolTip);
    connect(Command1, &CommandButton::Click, this, &Form5::Command1_Click);
    setFocusOrder({Command1});
}

void Form5::Command1_Click() { programend::end(0); }
