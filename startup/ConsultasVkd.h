#pragma once
// The search-definition file "consultas.vkd": one search definition per
// fixed record of 1202 bytes (title, table, field list, condition, CR LF),
// one byte per character in the Windows ANSI code page, padded with blanks.
// The suite's other programs and the search component read the same file,
// so the layout is fixed byte for byte.
#include <QByteArray>
#include <QString>
#include <functional>

#include "platform/services/CodigoAnsi.h"  // texts of the file: TextoAAnsi, AnsiATexto

namespace qz {

constexpr int kLargoTituloConsulta = 100;
constexpr int kLargoTablaConsulta = 100;
constexpr int kLargoCamposConsulta = 500;
constexpr int kLargoFiltroConsulta = 500;
constexpr int kLargoRegistroConsulta = 1202;

// One record, each text as stored (padding included when read back).
struct RegistroConsultaLike {
    QString TituloConsulta;
    QString TablaConsulta;
    QString CamposConsulta;
    QString FiltroConsulta;
};

// The record's bytes: each text cut or padded with blanks to its width, then CR LF.
QByteArray CodificaRegistroConsulta(const RegistroConsultaLike& registro);
// A record from its 1202 bytes.
RegistroConsultaLike DecodificaRegistroConsulta(const QByteArray& bytes);

// The table or condition field as readers compare and use it: without NUL and
// byte 255, trimmed.
QString CampoConsultaLimpio(const QString& campo);

// Reads the file's complete records in order until `visita` returns true. An
// incomplete last record is not read. A missing file reads as no records;
// a file that exists and cannot be read raises the error.
void RecorreConsultas(const QString& archivo, const std::function<bool(const RegistroConsultaLike&)>& visita);

// Appends the eleven default definitions to the file, creating it when missing;
// an incomplete last record is overwritten. Failures are raised to the caller.
void CreaConsultasDefault(const QString& archivo);

// The definition of `tabla` in the search component's file: its fields
// separated by commas in `campos` (kept as it came when there is none, "*"
// when blank) and the first of them in `primerCampo` ("" when none). The
// article views get their fields qualified by the view, and the stock view
// borrows the article definition with the stock columns added.
void CamposConsultaLike(const QString& tabla, QString& campos, QString& primerCampo, int reservado = 4);

}  // namespace qz
