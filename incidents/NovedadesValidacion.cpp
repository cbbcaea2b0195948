#include "incidents/NovedadesValidacion.h"

#include "incidents/NovedadesAlmacen.h"
#include "platform/services/LiteralesSQL.h"
#include "platform/services/Textos.h"
#include "startup/Formatos.h"

namespace qz {
namespace {

const QString kSinDescripcion = QStringLiteral("...");
const QString kTitulo = QStringLiteral("Novedades");

ResultadoCampoNovedad Rechazo(const QString& mensaje) {
    ResultadoCampoNovedad r;
    r.Rechazado = true;
    r.Mensaje = mensaje;
    return r;
}

ResultadoCampoNovedad ValidaFecha(const QString& texto) {
    if (texto.trimmed().isEmpty()) return Rechazo(QStringLiteral("Debe ingresar una fecha!!!"));
    if (!EsFechaValida(texto)) return Rechazo(QStringLiteral("Debe ingresar un formato de fecha válido!!!"));
    return {};
}

ResultadoCampoNovedad ValidaCuenta(const QString& texto, const ContextoNovedad& c) {
    ResultadoCampoNovedad r;
    if (texto.trimmed().isEmpty()) {
        r.Etiqueta = kSinDescripcion;
        r.Titulo = kTitulo;
        r.Alerta = texto;
        return r;
    }
    const std::optional<CuentaNovedad> cuenta = BuscaCuentaNovedad(texto);
    if (!cuenta) {
        r = Rechazo(QStringLiteral("La cuenta ingresada es inexistente."));
        r.Etiqueta = kSinDescripcion;
        r.Titulo = kTitulo;
        return r;
    }
    r.Etiqueta = cuenta->Descripcion;
    r.Titulo = cuenta->Descripcion + QStringLiteral(" (Novedades)");
    r.Texto = cuenta->Codigo;
    if (c.ObligatorioMantenimiento && c.CodigoMant.trimmed().isEmpty())
        r.CodigoMant = EquipoDeCuenta(cuenta->Codigo);
    r.Alerta = cuenta->Codigo;
    return r;
}

// Task and status: looked up at width 4, the box keeps the typed text.
ResultadoCampoNovedad ValidaCodigo(const QString& texto, std::optional<QString> (*busca)(const QString&),
                                   const char* mensaje) {
    ResultadoCampoNovedad r;
    if (texto.trimmed().isEmpty()) {
        r.Etiqueta = kSinDescripcion;
        return r;
    }
    const std::optional<QString> descripcion = busca(texto);
    if (!descripcion) {
        r = Rechazo(QString::fromUtf8(mensaje));
        r.Etiqueta = kSinDescripcion;
        return r;
    }
    r.Etiqueta = *descripcion;
    return r;
}

ResultadoCampoNovedad ValidaEquipo(const QString& texto, const ContextoNovedad& c) {
    if (texto.trimmed().isEmpty()) {
        if (c.ObligatorioMantenimiento)
            return Rechazo(QStringLiteral("Debe ingresar el codigo de mantenimiento."));
        return {};
    }
    const std::optional<QString> cuenta = CuentaDeEquipo(texto);
    if (!cuenta) return Rechazo(QStringLiteral("El codigo de mantenimiento ingresado es inexistente."));
    if (cuenta->compare(c.Cuenta, Qt::CaseInsensitive) != 0)
        return Rechazo(QStringLiteral("El codigo de cliente asociado (") + *cuenta +
                       QStringLiteral(") al mantenimiento es distinto al codigo de cliente ingresado!"));
    return {};
}

}  // namespace

ResultadoCampoNovedad ValidaCampoNovedad(const QString& dataField, const QString& texto,
                                         const ContextoNovedad& contexto) {
    if (EsIgual(dataField, "Fecha")) return ValidaFecha(texto);
    if (EsIgual(dataField, "Cuenta")) return ValidaCuenta(texto, contexto);
    if (EsIgual(dataField, "IdTarea"))
        return ValidaCodigo(texto, DescripcionTareaNovedad, "La tarea ingresada es inexistente.");
    if (EsIgual(dataField, "CodigoEstado"))
        return ValidaCodigo(texto, DescripcionEstadoNovedad, "El codigo de estado ingresado es inexistente.");
    if (EsIgual(dataField, "CodigoMant")) return ValidaEquipo(texto, contexto);
    return {};
}

BusquedaNovedad BusquedaPorTag(const QString& tag, const QString& cuenta) {
    const QString clave = tag.trimmed();
    BusquedaNovedad b;
    if (EsIgual(clave, "FECHA")) {
        b.tipo = BusquedaNovedad::Tipo::Fecha;
    } else if (EsIgual(clave, "Cuentas")) {
        b = {BusquedaNovedad::Tipo::Lista, QStringLiteral("MA_CUENTAS"), QStringLiteral("CODIGO"),
             QStringLiteral(" TIPOVISTA ='CL' OR TIPOVISTA = 'PR'"), false};
    } else if (EsIgual(clave, "Tareas")) {
        b = {BusquedaNovedad::Tipo::Lista, QStringLiteral("V_TA_TAREAS"), QStringLiteral("IDTAREA"),
             QStringLiteral(" CHARINDEX('N',HABILITARPARA) > 0"), true};
    } else if (EsIgual(clave, "mantenimiento")) {
        const QString select =
            QStringLiteral("select descripcion,  codigo, matricula, serie, modelo from  v_ma_mantenimientos");
        const QString filtro = cuenta.trimmed().isEmpty()
                                   ? QString()
                                   : QStringLiteral(" where cuenta = ") + TextoSQL(cuenta.trimmed());
        b = {BusquedaNovedad::Tipo::Lista, select + filtro + QStringLiteral(" order by descripcion"),
             QStringLiteral("Codigo"), QString(), true};
    }
    return b;
}

}  // namespace qz
