/*
 * Holds the equipment form's rules that touch no database: the next proposed code, the default row
 * limit, the split and join of the related-files text, and a user's stored-query key.
 */
#include "equipment/EquiposLogica.h"

#include "platform/services/ClsUtil.h"
#include "startup/Formatos.h"

namespace qz {

long CodigoPropuesto(const QString& ultimoCodigo) {
    const QString texto = ultimoCodigo.trimmed();
    qsizetype n = 0;
    while (n < texto.size() && texto[n] >= u'0' && texto[n] <= u'9') ++n;
    // With no leading digit, left(0) is empty and toLong gives 0, so the result is 1; "12A" gives
    // 13.
    return texto.left(n).toLong() + 1;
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
        // The check on inicio lets the first part keep its leading blanks.
        partes << parte.mid(i);
    };
    for (qsizetype p = limpio.indexOf(u';'); p >= 0; p = limpio.indexOf(u';', inicio)) {
        agrega(archivos.mid(inicio, p - inicio));
        inicio = p + 1;
    }
    agrega(archivos.mid(inicio));
    return partes;
}

QString TextoArchivos(const QStringList& rutas) {
    return rutas.join(QStringLiteral("; "));
}

QString ClaveConsultaPlanilla(const QString& usuario) {
    return QStringLiteral("MANTENIMIENTOS_SQLSTR_") + usuario;
}

}  // namespace qz
