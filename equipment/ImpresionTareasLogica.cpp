/*
 * Builds the plain texts used when printing the task list and the history report, from strings
 * alone. Each function stands on its own and keeps no state.
 */
#include "equipment/ImpresionTareasLogica.h"

namespace qz {

QString FormulaHistorialEquipo(const QString& codigo) {
    QString literal = codigo;
    // Example: code AB'C becomes 'AB''C' inside the formula, so the apostrophe does not end the
    // literal early.
    literal.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QStringLiteral("{V_MA_MANTENIMIENTOS.CODIGO}= '") + literal + QLatin1Char('\'');
}

OrdenDeFila OrdenDeClave(const QString& clave) {
    // Example: key "  OT0001000001234A 57" gives branch "0001", number "00001234" and letter "A".
    // A shorter key yields shorter or empty parts, because mid stops at the string's end.
    return {clave.mid(4, 4), clave.mid(8, 8), clave.mid(16, 1)};
}

QString EncabezadoEquipo(const QStringList& textos) {
    QStringList partes;
    // Each part is trimmed before joining, so padded database fields leave single blanks between
    // them.
    for (const QString& t : textos) partes << t.trimmed();
    return QStringLiteral("Equipo: ") + partes.join(QLatin1Char(' '));
}

QString EncabezadoCliente(const QString& cuenta, const QString& nombre) {
    return QStringLiteral("Cliente: ") + cuenta.trimmed() + QLatin1Char(' ') + nombre.trimmed();
}

QString LineaTareaImpresa(const QString& fecha, const QString& tarea, const QString& descripcion) {
    return QStringLiteral("\r\nFECHA: ") + fecha + QStringLiteral(" TAREA: ") + tarea + QLatin1Char(' ') +
           descripcion + QStringLiteral("\r\n");
}

}  // namespace qz
