#pragma once
// The data grid's work on texts typed by hand (its SELECT, search filter,
// order and page list text) and its page arithmetic: every analysis and page
// statement of the three dialects, the text read without comments and its
// closing ";" (read again, the same), whether it is paged and why. The alias table ends with its empty pair;
// the rows before a whole page p of n rows are (p - 1) x n; the pages of a
// row count hold every row and no empty page; the embedded form never skips
// a negative count.
#include <QByteArray>
#include <cmath>

#include "fuzz/entradas/Entorno.h"
#include "grids/AnalisisConsulta.h"
#include "grids/FormaConsulta.h"
#include "grids/PaginadorGrilla.h"
#include "startup/Formatos.h"

namespace qz::fuzz {

// A page text past what a page list holds stays out: the grid's own list
// never gets there, and its overflow is mended apart.
inline QString PaginaAcotada(const QString& pagina) {
    const double v = ValorNumerico(pagina);
    return std::isfinite(v) && std::fabs(v) <= 1e15 ? pagina : QStringLiteral("1");
}

inline QString ReglaPaginas(const QByteArray& control) {
    const auto byte = [&](int i) { return i < control.size() ? static_cast<unsigned char>(control[i]) : 0; };
    const long long n = 1 + byte(0) + 256 * (byte(1) % 4);  // 1 to 1024 rows a page
    const long long p = 1 + byte(2) + 256 * byte(3);        // a whole page, 1 to 65536
    if (FilasASaltar(QString::number(p), n, 65536) != (p - 1) * n)
        return QStringLiteral("página %1 de %2 filas no salta %3").arg(p).arg(n).arg((p - 1) * n);
    const long total = byte(4) + 256L * byte(5) + 65536L * (byte(6) % 128);
    const int paginas = CuentaPaginas(total, static_cast<long>(n));
    const bool justas = total == 0 ? paginas == 0 : paginas * n >= total && (paginas - 1) * n < total;
    if (!justas) return QStringLiteral("%1 filas de a %2 dan %3 páginas").arg(total).arg(n).arg(paginas);
    if (paginas <= 1000 && TextosPaginas(paginas).size() != paginas)
        return QStringLiteral("la lista de %1 páginas no las tiene todas").arg(paginas);
    return {};
}

inline QString EntradaGrilla(const QByteArray& datos) {
    const QList<QByteArray> partes = Partes(datos, 7);
    const QString sql = QString::fromUtf8(partes[0]);
    const QString filtro = QString::fromUtf8(partes[1]);
    const QString orderBy = QString::fromUtf8(partes[2]);
    const QString pagina = PaginaAcotada(QString::fromUtf8(partes[3]));
    const QString clave = QString::fromUtf8(partes[4]).trimmed();
    const QString campo = QString::fromUtf8(partes[5]);
    const QByteArray& control = partes[6];
    const auto byte = [&](int i) { return i < control.size() ? static_cast<unsigned char>(control[i]) : 0; };

    const TablaEquivalencias tabla = CargaEquivalencias(sql);
    if (tabla.empty() || !tabla.back().Expresion.isEmpty() || !tabla.back().Alias.isEmpty())
        return QStringLiteral("la tabla de alias no termina vacía: ") + sql;
    EquiCampo(tabla, campo, true);
    EquiCampo(tabla, campo, false);
    const QString lista = AplicaEquivalencias(tabla, campo);
    // The text the grid reads holds no comment more: read again, it is the same.
    const QString leida = SinComentarios(sql);
    if (SinComentarios(leida) != leida) return QStringLiteral("un comentario quedó en: ") + leida;
    const QString consulta = TextoDeLaConsulta(sql);
    if (TextoDeLaConsulta(consulta) != consulta)
        return QStringLiteral("leída otra vez, la consulta cambió: ") + consulta;
    MotivoSinPaginas(PorQueNoSePagina(sql));
    EligeSusPrimeras(sql);
    NoEsUnaTablaDeFilas(sql);
    TablaDelFrom(sql);
    NombrePaginacion(sql);
    PosOrden(sql, byte(11) % 64);
    UneOAgrupa(sql);
    SeMuestraEntera(sql);
    TablaConsulta(sql);
    TablaPaginada(sql);
    const QString condicion = ArmaCondicionFiltro(sql, filtro);
    const QString conteo = TextoConteo(sql, filtro, lista);
    const QString orden = ArmaOrden(sql, orderBy, byte(7) % 4, 1 + byte(8) % 2, campo);
    std::vector<ColumnaConsulta> columnas;
    static const int kTipos[] = {3, 135, 200, 203, 205, 202, 5, 11};
    for (const QString& nombre : campo.split(QLatin1Char(',')))
        columnas.push_back({nombre.trimmed(), kTipos[columnas.size() % 8]});
    const ListasCampos listas = ArmaListasCampos(columnas, clave, byte(9) % 200);
    ArmaListasCamposSeleccion(columnas, clave, byte(9) % 200, filtro);
    EsCampoFecha(listas.CamposFecha, campo);
    for (const Dialecto d : {Dialecto::SqlServer, Dialecto::Oracle, Dialecto::Sqlite}) {
        TextoSonda(sql, d);
        TextoCuenta(d, conteo);
        DatosPagina pag;
        pag.sql = sql;
        pag.primaryKey = clave.isEmpty() ? QStringLiteral("ID") : clave;
        pag.pagesize = 1 + byte(10);
        pag.paginaTexto = pagina;
        pag.condicion = condicion;
        pag.orderBy = orden;
        pag.filtro = filtro;
        const QString desde = ArmaConsultaPaginada(d, pag);
        if (d == Dialecto::Sqlite && desde.contains(QLatin1String(" OFFSET -")))
            return QStringLiteral("la página %1 salta filas negativas: %2").arg(pagina, desde);
        pag.conClaves = true;
        pag.claves = filtro.split(QLatin1Char(','), Qt::SkipEmptyParts);
        ArmaConsultaPaginada(d, pag);
        ArmaSentenciaPagina(listas.Campos, desde, condicion, OrdenDePagina(d, orden, pag.primaryKey));
        SentenciaDePagina(d, pag, listas.Campos, sql);
    }
    ConsultaClaves(sql, clave, condicion, orderBy);
    return ReglaPaginas(control);
}

}  // namespace qz::fuzz
