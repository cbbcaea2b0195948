#pragma once
// What a stored document's load reads at once for all its article lines,
// instead of a query per line: the lines' article codes, their master rows,
// the types of article, the sales price lists of the articles and their unit
// equivalences; and the configuration keys the rows ask, read once for the
// load. Each look-up answers as its own query would, or leaves the query to
// the caller (FilasLeidas says when).
#include <QHash>
#include <QSet>
#include <QString>
#include <cstdint>
#include <optional>

#include "documents/FilasLeidas.h"
#include "platform/data/Ado.h"

namespace qz {

class LeidosCarga {
public:
    // The reads for the articles of the open lines `lineas` (left on the row
    // they were on); the price lists only when `listas`. A read that fails is
    // left out: its look-ups go to the server line by line, where a failure
    // is reported as the load reports it.
    void Lee(ado::Recordset& lineas, bool listas);

    // A configuration key (Cfg), read once for the load.
    QString Clave(const QString& clave);

    // The master row the article lookup finds by the code it sends; nullptr
    // when the lookup must run.
    ado::RecordsetPtr FilaMaestro(const QString& codigo) const;
    // The description of a type of article ("" when there is none); empty
    // when the server must be asked.
    std::optional<QString> DescripcionTipo(const QString& idTipo) const;
    // The article's PIDEMEDIDAS as text ("" when it is absent); empty when
    // the server must be asked.
    std::optional<QString> PideMedidas(const QString& idArticulo) const;
    // The row of the line's sales price list (nullptr: none); empty when the
    // server must be asked.
    std::optional<ado::RecordsetPtr> ListaConIVA(const QString& idArticulo, const QString& idLista) const;
    // The equivalence of the article from unit `de` to unit `a` (nullptr:
    // none); empty when the server must be asked.
    std::optional<ado::RecordsetPtr> Equivalencia(const QString& idArticulo, const QString& de,
                                                  const QString& a) const;

private:
    // The article codes read: the lines' codes as stored and as the article
    // lookup sends them. A key among them was read whole.
    QSet<QString> codigos_;
    FilasLeidas maestro_, tipos_, listas_, equivalencias_;
    QHash<QString, QString> claves_;
};

// The article lookup of a loaded line (the code as the row block passes it,
// read only, no supplier, no target type): from what the load read when it
// tells, else BuscaArticulo. `leidos` may be null.
// A configuration key of a loaded row: read once when the load read its
// lines at once (`leidos` not null), else read now.
QString ClaveCarga(LeidosCarga* leidos, const QString& clave);

bool BuscaArticuloCarga(const LeidosCarga* leidos, QString codigo, ado::RecordsetPtr& rs,
                        std::int16_t& modoUNegocio);

}  // namespace qz
