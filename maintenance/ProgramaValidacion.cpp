/*
 * Holds the programme editor's field checks and lookups, with no widgets involved. A lookup Tag
 * maps to a search statement. A field's DataField picks a check against the database connection or
 * against the other hours column of the step line. Step lines are scanned for negative counts.
 * Header and step texts are measured against column sizes keyed by upper-case name. The tables
 * kCamposCabecera and kColumnasCuenta drive these loops, so the order of their rows decides which
 * problem is reported first.
 */
#include "maintenance/ProgramaValidacion.h"

#include "maintenance/ProgramaAlmacen.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Textos.h"
#include "startup/ValorColumna.h"

namespace qz {
namespace {

// The header's text fields: the box (DataField), the column the save writes
// it into (upper case), the name its label gives it, and its text.
struct CampoCabecera {
    const char* dataField;
    const char* columna;
    const char* nombre;
    // A member pointer, read as `cabecera.*c.texto`, so one loop can reach each header text
    // without naming it.
    QString CabeceraPrograma::*texto;
};
// The row order is the order of the checks: if both the description and the value are too long,
// the description is the one reported.
const CampoCabecera kCamposCabecera[] = {
    {"Desc", "DESCRIPCION", "Descripción", &CabeceraPrograma::descripcion},
    {"Tabla", "TABLA", "Tabla", &CabeceraPrograma::tabla},
    {"Campo", "CAMPO", "Campo", &CabeceraPrograma::campo},
    {"Valor", "VALOR", "Valor", &CabeceraPrograma::valor}};

// Every hours comparison goes through this conversion, so texts compare as numbers: "9" is below
// "10", though as text it would sort after it.
double Horas(const QString& texto) {
    return gUtil().TextoAMoneda(texto);
}

// The step columns that count hours or months, with their headers.
struct ColumnaCuenta {
    int columna;
    const char* titulo;
};
// These are indexes into a LineaPaso. Columns 3 (Mantenimiento) and 7 (A las) are left out, so
// they are never tested for sign.
const ColumnaCuenta kColumnasCuenta[] = {{1, "Hs Desde"}, {2, "Hs Hasta"}, {4, "Cada Hs"}, {5, "Cada Mes"}};

QString MensajeNegativo(const char* titulo) {
    return QStringLiteral("El valor de \"%1\" no puede ser negativo").arg(QString::fromLatin1(titulo));
}

}  // namespace

bool EsBusquedaDeCampo(const QString& tag) {
    return EsIgual(tag, "Campo");
}

std::optional<BusquedaPrograma> BusquedaDeTag(const QString& tag, const QString& tabla) {
    if (EsIgual(tag, "Codigo"))
        return BusquedaPrograma{SentenciaListaProgramas(), QStringLiteral("Codigo"),
                                QStringLiteral("Codigo")};
    if (EsIgual(tag, "Tablas"))
        return BusquedaPrograma{SentenciaListaTablasCodigo(), QStringLiteral("Tabla"),
                                QStringLiteral("Tabla")};
    if (EsBusquedaDeCampo(tag))
        return BusquedaPrograma{SentenciaListaColumnas(gConexion(), tabla), QStringLiteral("Nombre"),
                                QStringLiteral("Campo")};
    return std::nullopt;
}

Verificacion VerificaCampo(const QString& dataField, const QString& texto, const QString& tabla,
                           const LineaHoras& linea) {
    const QString campo = dataField.trimmed(), valor = texto.trimmed();
    // A blank value returns before any database lookup, so an empty field is never reported here.
    if (valor.isEmpty()) return {};
    if (EsIgual(campo, "Codigo")) {
        if (!EsCodigoNumerico(valor)) return {kMsgCodigoNoExiste};
    } else if (EsIgual(campo, "Tabla")) {
        if (!gConexion().ExisteTabla(valor)) return {kMsgTablaNoExiste};
    } else if (EsIgual(campo, "Campo")) {
        // Without a table the column cannot be looked up, so the caller is asked to move focus to
        // the table field.
        if (tabla.trimmed().isEmpty()) return {kMsgIngreseTabla, true};
        if (!gConexion().ExisteCampo(tabla.trimmed(), valor)) return {kMsgCampoNoExiste};
    } else if (EsIgual(campo, "HsDesde")) {
        if (Horas(valor) < 0) return {MensajeNegativo("Hs Desde")};
        // The range is compared only when the other column holds text. With desde 100 and hasta 50
        // this reports kMsgHorasDesde; with hasta blank, only the sign is checked.
        if (!linea.hasta.trimmed().isEmpty() && Horas(valor) > Horas(linea.hasta)) return {kMsgHorasDesde};
    } else if (EsIgual(campo, "HsHasta")) {
        if (Horas(valor) < 0) return {MensajeNegativo("Hs Hasta")};
        if (!linea.desde.trimmed().isEmpty() && Horas(valor) < Horas(linea.desde)) return {kMsgHorasHasta};
    }
    return {};
}

QString PasoNegativo(const std::vector<LineaPaso>& lineas) {
    // Goes line by line, then column by column, and stops at the first negative. At index 2 this
    // gives "(línea 3)".
    for (std::size_t i = 0; i < lineas.size(); ++i)
        for (const ColumnaCuenta& c : kColumnasCuenta)
            if (Horas(lineas[i][c.columna].trimmed()) < 0)
                return MensajeNegativo(c.titulo) + QStringLiteral(" (línea %1)").arg(i + 1);
    return QString();
}

QHash<QString, int> LargosDeCabecera(const QHash<QString, long>& anchos) {
    QHash<QString, int> largos;
    for (const CampoCabecera& c : kCamposCabecera)
        if (const long ancho = anchos.value(QString::fromLatin1(c.columna)); ancho > 0)
            largos.insert(QString::fromLatin1(c.dataField), static_cast<int>(ancho));
    return largos;
}

std::optional<TextoLargoPrograma> TextoLargoDelPrograma(const CabeceraPrograma& cabecera,
                                                        const std::vector<LineaPaso>& lineas,
                                                        const QHash<QString, long>& anchos) {
    for (const CampoCabecera& c : kCamposCabecera)
        if (const auto m = TextoQueNoCabe(QString::fromUtf8(c.nombre), cabecera.*c.texto,
                                          anchos.value(QString::fromLatin1(c.columna))))
            return TextoLargoPrograma{*m, QString::fromLatin1(c.dataField)};
    // The step columns the save writes as text, trimmed, under their headings.
    const struct {
        int columna;
        const char* nombre;
        const char* encabezado;
    } pasos[] = {
        {1, "HSDESDE", "Hs Desde"}, {2, "HSHASTA", "Hs Hasta"}, {3, "MANTENIMIENTO", "Mantenimiento"},
        {4, "CADAHS", "Cada Hs"},   {5, "CADAMES", "Cada Mes"}, {7, "ALAS", "A las"}};
    // Lines without a step are skipped, but `fila` still comes from `i`, so reported line numbers
    // match the grid.
    for (size_t i = 0; i < lineas.size(); ++i) {
        if (!LineaConPaso(lineas[i])) continue;
        const int fila = static_cast<int>(i) + 1;
        for (const auto& p : pasos) {
            const QString nombre =
                QStringLiteral("%1 (línea %2)").arg(QString::fromUtf8(p.encabezado)).arg(fila);
            if (const auto m = TextoQueNoCabe(nombre, lineas[i][p.columna].trimmed(), anchos.value(p.nombre)))
                return TextoLargoPrograma{*m, QString(), fila, p.columna};
        }
    }
    return std::nullopt;
}

}  // namespace qz
