/*
 * Fills the item-count box and then cuts the item list down to the number picked, by a random draw
 * without repeats. FormActivate must run at each opening, since it computes which buttons are
 * allowed from the current count and resets the tick to "all"; rChoixClick only moves the tick,
 * and nothing in the shared state changes until bOkClick.
 */
#include "ChoixNbItems.h"

#include "Contexte.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace plumeson::ChoixNbItems {

int NombreDuChoix(int numero, int nbListes)
{
    // The 0 only holds the place of choice 4, answered by nbListes; a numero outside 1 to 8 makes
    // at() throw.
    static constexpr std::array<int, 8> nombres{4, 10, 20, 0, 40, 60, 80, 100};
    return numero == 4 ? nbListes : nombres.at(std::size_t(numero - 1));
}

void FormActivate(Contexte& ctx)
{
    const Etat& etat = ctx.etat;
    ModeleChoixNbItems& m = ctx.choixNbItems;
    const int n = etat.NbItemsChoisis;
    m.rChoix4 = QString::number(n) + u" items ("_s + QString::number(5 * n) + u" points)"_s;
    if (etat.NomEleve.isEmpty()) {
        m.lInfo.clear();
    } else {
        const int elimines = etat.NbItemsDossier - n;
        m.lInfo = u"Tu as éliminé "_s + QString::number(elimines) + u" item"_s +
                  (elimines >= 2 ? u"s"_s : QString()) + u" sur "_s +
                  QString::number(etat.NbItemsDossier) + u'.';
    }
    for (int numero = 1; numero <= 8; ++numero)
        m.actif[std::size_t(numero - 1)] = n >= NombreDuChoix(numero, n);
    // The first choice stays open even under 4 items; with 3, bOkClick brings 4 down to 3 and
    // leaves the list alone.
    m.actif[0] = m.actif[3] = true;
    m.choixCoche = 4;
}

void rChoixClick(Contexte& ctx, int numero)
{
    ctx.choixNbItems.choixCoche = numero;
}

void bOkClick(Contexte& ctx)
{
    Etat& etat = ctx.etat;
    const int n = std::min<int>(etat.NbItemsChoisis, int(etat.ListeItems.size()));
    // Un choix plus grand que la liste (bouton qui aurait dû être grisé) les garde tous.
    const int g = std::min(NombreDuChoix(ctx.choixNbItems.choixCoche, n), n);
    if (g == n)
        return;

    // Chaque tirage prend uniformément parmi les lignes pas encore tirées, dans l'ordre.
    QStringList restants;
    for (int i = 0; i < n; ++i)
        restants.append(etat.ListeItems.at(i).fichier);
    QStringList tires;
    while (tires.size() < g)
        tires.append(restants.takeAt(ctx.s.hasard.tirer(int(restants.size()))));

    for (int i = 0; i < n; ++i)
        etat.ListeItems[i] = {i < g ? tires.at(i) : QString(), u'N'};
    etat.NbItemsChoisis = g;
}

} // namespace plumeson::ChoixNbItems
