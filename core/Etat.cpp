#include "Etat.h"

namespace plumeson {

void TableReussites::vider()
{
    m_lignes.clear();
    m_index.clear();
}

void TableReussites::ajouter(const QString& cle, const QString& compte)
{
    // Seule la première ligne d'une clé compte : l'index n'en garde que l'indice.
    if (!m_index.contains(cle))
        m_index.insert(cle, int(m_lignes.size()));
    m_lignes.append({cle, compte});
}

} // namespace plumeson
