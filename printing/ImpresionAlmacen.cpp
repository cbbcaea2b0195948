/*
 * Writes a station's print rows into Aux_MV_Cpte, one EjecutarSQL per row, and reads report file
 * names from TA_REPORTES. The typed Inserta methods share InsertaFilaDeClave, which writes the
 * four key values, a kind literal and at most one value column. InsertaFila instead takes any
 * column and value pairs. PoneImporteEnLetras updates rows that already exist for a key, so it has
 * effect only after that document's inserts. Both report reads go through ArchivosDe, which
 * returns nothing when no row matches.
 */
#include "printing/ImpresionAlmacen.h"

#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LiteralesSQL.h"

namespace qz {
namespace {

// "'station','type','number','complement'": the key of single-statement rows.
QString ClaveEntreComillas(const ClsConexion& cn, const ClaveFilaImpresion& c) {
    // The order must match the first four columns of every list passed to InsertaFilaDeClave:
    // Usuario, TC, IdComprobante, IdComplemento.
    return TextoSQL(cn, c.estacion) + QLatin1Char(',') + TextoSQL(cn, c.tc) + QLatin1Char(',') +
           TextoSQL(cn, c.comprobante) + QLatin1Char(',') + TextoSQL(cn, c.complemento);
}

}  // namespace

void ImpresionAlmacen::BorraFilasEstacion(const QString& estacion) {
    // DELETE without FROM is SQL Server syntax.
    conexion_.EjecutarSQL(QStringLiteral("DELETE Aux_MV_Cpte where USUARIO = ") +
                          TextoSQL(conexion_, estacion.trimmed()) + QLatin1Char(' '));
}

void ImpresionAlmacen::InsertaEncabezado(const ClaveFilaImpresion& clave, const QString& encabezado) {
    // Header and footer rows share the empty kind; they differ only in the column that holds the
    // text.
    InsertaFilaDeClave(" (Usuario,TC,IdComprobante,IdComplemento,Tipo,Encabezado )", clave, "", &encabezado);
}

void ImpresionAlmacen::InsertaPieDePagina(const ClaveFilaImpresion& clave, const QString& pie) {
    InsertaFilaDeClave(" (Usuario,TC,IdComprobante,IdComplemento,Tipo,PieDePagina)", clave, "", &pie);
}

void ImpresionAlmacen::InsertaTituloSeccion(const ClaveFilaImpresion& clave, const QString& titulo) {
    InsertaFilaDeClave(" (Usuario, TC , IdComprobante , IdComplemento , Tipo , Seccion)", clave, "M",
                       &titulo);
}

void ImpresionAlmacen::InsertaLineaBlanco(const ClaveFilaImpresion& clave) {
    // With no value the VALUES list ends right after the kind, matching the five-column list.
    InsertaFilaDeClave("(Usuario,TC,IdComprobante,IdComplemento,Tipo)", clave, "3", nullptr);
}

void ImpresionAlmacen::InsertaLineaLotes(const ClaveFilaImpresion& clave, const QString& lotes) {
    InsertaFilaDeClave("(Usuario,TC,IdComprobante,IdComplemento,Tipo,SECCION)", clave, "ZZ", &lotes);
}

void ImpresionAlmacen::InsertaFilaDeClave(const char* columnas, const ClaveFilaImpresion& clave,
                                          const char* tipo, const QString* valor) {
    QString sql = QStringLiteral("INSERT INTO Aux_MV_Cpte") + QLatin1String(columnas) +
                  QStringLiteral(" VALUES (") + ClaveEntreComillas(conexion_, clave) + QStringLiteral(",'") +
                  QLatin1String(tipo) + QLatin1Char('\'');
    // The value is appended as the sixth entry, matching the sixth column of the lists that name
    // one.
    if (valor) sql += QLatin1Char(',') + TextoSQL(conexion_, *valor);
    conexion_.EjecutarSQL(sql + QLatin1Char(')'));
}

void ImpresionAlmacen::InsertaFila(const ListaCamposValores& pares) {
    QString sql = QStringLiteral("INSERT INTO AUX_MV_CPTE ");
    // Working on a copy leaves the caller's pairs untouched, whatever ArmaValuesInsert does with
    // its argument.
    ListaCamposValores copia = pares;
    ArmaValuesInsert(sql, copia, false);
    conexion_.EjecutarSQL(sql);
}

void ImpresionAlmacen::PoneImporteEnLetras(const ClaveFilaImpresion& clave, const QString& importeEnLetras) {
    // The blank is added before quoting, so it is part of the stored text.
    conexion_.EjecutarSQL(
        QStringLiteral("UPDATE AUX_MV_CPTE SET IMPORTEENLETRAS = ") +
        TextoSQL(conexion_, QLatin1Char(' ') + importeEnLetras) + QStringLiteral(" WHERE USUARIO = ") +
        TextoSQL(conexion_, clave.estacion.trimmed()) + QStringLiteral(" AND TC = ") +
        CodigoSQL(conexion_, clave.tc, 4) + QStringLiteral(" AND IDCOMPROBANTE = ") +
        TextoSQL(conexion_, clave.comprobante) + QStringLiteral(" AND IDCOMPLEMENTO = ") + clave.complemento);
}

std::optional<QStringList> ImpresionAlmacen::ArchivosReporte(const QString& nombre) {
    return ArchivosDe(QStringLiteral("SELECT * FROM TA_REPORTES  with(nolock)  WHERE NOMBRE = ") +
                      TextoSQL(conexion_, nombre.trimmed()));
}

std::optional<QStringList> ImpresionAlmacen::ArchivosReporteOrdenPago() {
    // There is no ORDER BY, so which of the two names counts as the first row depends on the
    // store.
    return ArchivosDe(QStringLiteral(
        "SELECT * FROM TA_REPORTES  with(nolock)  WHERE NOMBRE = 'OPG-X' OR NOMBRE = 'PG-X' "));
}

std::optional<QStringList> ImpresionAlmacen::ArchivosDe(const QString& sql) {
    std::optional<QStringList> archivos;
    ado::RecordsetPtr rs;
    conexion_.AbrirRecordsetSQL(sql, rs);
    // Only the first row is read. No row gives an empty optional, which differs from a list of
    // empty names.
    if (!rs->EOF_()) {
        archivos.emplace();
        // The list always holds four entries, in column order.
        for (const char* col : {"Archivo", "Archivo2", "Archivo3", "Archivo4"})
            *archivos << gUtil().ValorATexto(rs->Fields(QString::fromLatin1(col)).Value());
    }
    conexion_.CerrarRecordset(rs);
    return archivos;
}

}  // namespace qz
