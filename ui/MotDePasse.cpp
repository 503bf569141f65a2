/*
 * Masks a password field and builds the password box on top of the shared input box. masquer gives
 * a field its own style for the stars and a validator that removes control characters.
 * TfMotDePasse hands the model's fields and handlers to BoiteSaisie, which runs the dialogue, then
 * masks the field that this base class has created.
 */
#include "MotDePasse.h"

#include "Contexte.h"
#include "MotsDePasse.h"

#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QValidator>

using namespace Qt::StringLiterals;

namespace plumeson {

namespace {

// Chaque caractère tapé se montre en "*", tout de suite, quel que soit le style du bureau.
class StyleEtoiles : public QProxyStyle {
public:
    int styleHint(StyleHint indice, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* retour) const override
    {
        if (indice == SH_LineEdit_PasswordCharacter)
            return u'*';
        if (indice == SH_LineEdit_PasswordMaskDelay)
            return 0;
        return QProxyStyle::styleHint(indice, option, widget, retour);
    }
};

// Le champ applique SansControle à chaque changement : un collage garde le mot sans sa fin
// de ligne, et le curseur reste là où il était dans ce qui reste.
class FiltreControle : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& texte, int& curseur) const override
    {
        const QString garde = SansControle(texte);
        if (garde != texte) {
            // Only the characters removed before the cursor move it back: in "ab", a line end and
            // "cd", a cursor at 5 goes to 4, while one at 2 stays. This must be computed before
            // texte is replaced.
            curseur -= int(texte.left(curseur).size() - SansControle(texte.left(curseur)).size());
            texte = garde;
        }
        // Nothing is refused, not even an empty field: the text has already been cleaned in place.
        return Acceptable;
    }
};

} // namespace

void masquer(QLineEdit* champ)
{
    auto* style = new StyleEtoiles;
    // setStyle does not take ownership; with this parent the style is deleted along with the
    // field.
    style->setParent(champ);
    champ->setStyle(style);
    champ->setEchoMode(QLineEdit::Password);
    champ->setValidator(new FiltreControle(champ));
}

QPixmap cadenas()
{
    QPixmap image(96, 96);
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor encre(32, 56, 100);
    p.setPen(QPen(QColor(120, 120, 135), 5, Qt::SolidLine, Qt::RoundCap));
    // Angles count in sixteenths of a degree: this upper half of the ellipse ends at y 18, where
    // the two bars start.
    p.drawArc(QRectF(13, 5, 22, 26), 0, 180 * 16);
    p.drawLine(QPointF(13, 18), QPointF(13, 24));
    p.drawLine(QPointF(35, 18), QPointF(35, 24));
    p.setPen(QPen(encre, 1.5));
    p.setBrush(QColor(250, 200, 60));
    p.drawRoundedRect(QRectF(6, 22, 36, 24), 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(encre);
    p.drawEllipse(QPointF(24, 31), 3.5, 3.5);
    p.drawRect(QRectF(22.5, 32, 3, 8));
    return image;
}

TfMotDePasse::TfMotDePasse(Contexte& ctx, QWidget* parent)
    : BoiteSaisie(ctx,
                  {ctx.motDePasse.Caption, ctx.motDePasse.Label1, ctx.motDePasse.eMotDePasse,
                   ctx.motDePasse.fermer, ctx.motDePasse.demandeFocus, MotDePasse::FormActivate,
                   MotDePasse::bOkClick, MotDePasse::bAnnulerClick,
                   MotDePasse::eMotDePasseKeyPress},
                  "fMotDePasse", "eMotDePasse", u"Mot de passe"_s, parent)
{
    masquer(champ());
    setImage(cadenas());
}

} // namespace plumeson
