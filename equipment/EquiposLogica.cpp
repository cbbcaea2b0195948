#include "equipment/EquiposLogica.h"

#include <algorithm>

#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LiteralesSQL.h"
#include "startup/Formatos.h"

namespace qz {

long CodigoPropuesto(const QString& ultimoCodigo) {
    const QString texto = ultimoCodigo.trimmed();
    qsizetype n = 0;
    while (n < texto.size() && texto[n] >= u'0' && texto[n] <= u'9') ++n;
    return texto.left(n).toLong() + 1;
}

long CodigoLibre(const QString& tabla) {
    ClsConexion& cn = gConexion();
    const QString columna = QStringLiteral("Codigo");
    long codigo = CodigoPropuesto(cn.ObtieneUltimoCodigo(tabla, columna, kClaveTexto, QString()));
    // Digit codes are stored right-aligned (led by blanks): a letter or zero-led
    // code sorts above all of them, so their own largest is asked for apart.
    const QString alineado =
        cn.ObtieneUltimoCodigo(tabla, columna, kClaveTexto, QStringLiteral("Codigo LIKE ' %'"));
    codigo = std::max(codigo, CodigoPropuesto(alineado));
    while (cn.BuscarRegistro(tabla, CodigoAlmacenado(QString::number(codigo), kAnchoCodigoMaestro), columna,
                             nullptr, kClaveTexto))
        ++codigo;
    return codigo;
}

QString TopInicial(const QString& top) {
    return gUtil().TextoAMoneda(top.trimmed()) == 0 ? QStringLiteral("500") : top;
}

QStringList PartesArchivos(const QString& archivos) {
    const QString limpio = LimpiaTexto(archivos);
    QStringList partes;
    qsizetype inicio = 0;
    auto agrega = [&](const QString& parte) {
        // The blanks after a separator are not part of the next path.
        qsizetype i = 0;
        while (inicio > 0 && i < parte.size() && parte[i] == u' ') ++i;
        partes << parte.mid(i);
    };
    for (qsizetype p = limpio.indexOf(u';'); p >= 0; p = limpio.indexOf(u';', inicio)) {
        agrega(archivos.mid(inicio, p - inicio));
        inicio = p + 1;
    }
    agrega(archivos.mid(inicio));
    return partes;
}

QString SentenciaAbrirRecordset(const QString& tabla) {
    return QStringLiteral("SELECT TOP 1 * FROM ") + tabla + QStringLiteral(" (nolock)");
}

QString ConsultaPlanilla(const QString& guardada) {
    return guardada.trimmed().isEmpty() ? QStringLiteral("SELECT * FROM VT_MANTENIMIENTOS") : guardada;
}

QString ClaveConsultaPlanilla(const QString& usuario) {
    return QStringLiteral("MANTENIMIENTOS_SQLSTR_") + usuario;
}

QString SentenciaProgramaAceite(const QString& aceite) {
    return QStringLiteral(
               "SELECT * FROM MA_PROGRAMACION_MANTENIMIENTO WHERE TABLA='V_TA_TIPOACEITES' AND "
               "CAMPO='CODIGO' AND LTRIM(RTRIM(VALOR))=") +
           TextoSQL(aceite);
}

QString SentenciaAsignaPrograma(const QString& programa, const QString& codigo) {
    return QStringLiteral("UPDATE V_MA_MANTENIMIENTOS SET IDMANTENIMIENTO = ") + TextoSQL(programa) +
           QStringLiteral(" WHERE CODIGO=") + TextoSQL(CodigoAlmacenado(codigo, kAnchoCodigoMaestro));
}

QString CondicionDuplicado(const QString& codigo, const QString& columna, const QString& valor) {
    return QStringLiteral(" Codigo <> ") + TextoSQL(CodigoAlmacenado(codigo, kAnchoCodigoMaestro)) +
           QStringLiteral(" AND ") + columna + QStringLiteral("=") + TextoSQL(valor);
}

}  // namespace qz
