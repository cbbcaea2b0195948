#include "incidents/NovedadesGrabacion.h"

#include <QStringList>

#include "incidents/NovedadesAlmacen.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LiteralesSQL.h"
#include "platform/services/Textos.h"
#include "startup/AjustesGlobales.h"
#include "startup/Formatos.h"
#include "startup/Globales.h"
#include "startup/SentenciasSQL.h"

namespace qz {
namespace {

const QString kTexto = QStringLiteral("'");
const QString kNumero = QStringLiteral("@");

QString Hora(const QString& hora) {
    if (hora.trimmed().isEmpty()) return QStringLiteral("00:00:00");
    const QDateTime t = LeeFecha(hora.trimmed());
    return t.isValid() ? FormateaFecha(t, QStringLiteral("hh:mm:ss")) : hora;
}

// A date for the equipment's row: blank is NULL (an empty text would be 1900-01-01 on a server).
QString FechaEquipo(const QString& fecha) {
    return fecha.trimmed().isEmpty() ? QStringLiteral("NULL") : TextoSQL(fecha);
}

// A counter's value in one form: the number, the date and time, or the text
// itself when it reads as neither.
QString ValorHoras(const QString& texto) {
    if (texto.trimmed().isEmpty()) return QStringLiteral("0");
    const std::optional<double> n = LeeNumero(texto);
    return n ? QString::number(*n, 'g', 15) : texto.trimmed();
}

QString ValorFecha(const QString& texto) {
    if (texto.trimmed().isEmpty()) return QString();
    const QDateTime f = LeeFecha(texto.trimmed());
    return f.isValid() ? f.toString(Qt::ISODate) : texto.trimmed();
}

}  // namespace

QString CaptionPrioridad(int prioridad) {
    switch (prioridad) {
        case 1:
            return QStringLiteral("Alta");
        case 2:
            return QStringLiteral("Intermedia");
        case 3:
            return QStringLiteral("Baja");
        default:
            return QStringLiteral("Finalizada");
    }
}

QString FechaHoraNovedad(const QString& fecha, const QString& hora) {
    return fecha + QStringLiteral(" ") + Hora(hora);
}

QString SentenciaNovedad(const DatosNovedad& d, bool existe, const QString& id) {
    const QString codigoEstado = gUtil().FormatoCodigo(d.CodigoEstado.trimmed(), 4);
    const int prioridad = NovedadesAlmacen(gConexion()).EsEstadoFinal(codigoEstado) ? 4 : d.Prioridad;
    AgregaCampoValor(QStringLiteral("FECHAHORA"), FechaHoraNovedad(d.Fecha, d.Hora), kTexto, true);
    AgregaCampoValor(QStringLiteral("USUARIO"), gUsuario, kTexto, false);
    AgregaCampoValor(QStringLiteral("IDTAREA"), gUtil().FormatoCodigo(d.IdTarea, 4), kTexto, false);
    AgregaCampoValor(QStringLiteral("CUENTA"), d.Cuenta, kTexto, false);
    AgregaCampoValor(QStringLiteral("DETALLE"), d.Detalle, kTexto, false);
    AgregaCampoValor(QStringLiteral("ADJUNTO"), QString(), kTexto, false);
    AgregaCampoValor(QStringLiteral("INICIO"), d.Inicio, kTexto, false);
    AgregaCampoValor(QStringLiteral("FIN"), d.Fin, kTexto, false);
    AgregaCampoValor(QStringLiteral("PRIORIDAD"), QString::number(prioridad), kNumero, false);
    AgregaCampoValor(QStringLiteral("PARA"), d.Para.trimmed(), kTexto, false);
    AgregaCampoValor(QStringLiteral("TIEMPO"), d.Tiempo, kTexto, false);
    AgregaCampoValor(QStringLiteral("CodigoEstado"), codigoEstado, kTexto, false);
    AgregaCampoValor(QStringLiteral("Numero"), d.Numero, kNumero, false);
    AgregaCampoValor(QStringLiteral("Unegocio"), gUNegocio, kTexto, false);
    AgregaCampoValor(QStringLiteral("CodigoMant"), CodigoAlmacenado(d.CodigoMant, kAnchoCodigoMaestro),
                     kTexto, false);
    QStringList sentencias;
    QString condicion = existe ? QStringLiteral(" WHERE ID = ") + NumeroSQL(id) : QString();
    ArmaSentenciaSQL(gCamposValores, sentencias, kTablaNovedades, existe, condicion, false);
    return sentencias.isEmpty() ? QString() : sentencias.front();
}

QString SentenciaMemo(const QString& remitente, const QString& destinatario, int prioridad,
                      const QString& detalle) {
    const QString texto = detalle.size() > 255 ? detalle.left(240) + QStringLiteral(" ...") : detalle;
    return QStringLiteral("\r\nexec QZ_ENVIAR_MEMO_ADMIN ") + TextoSQL(remitente) + QStringLiteral(", ") +
           TextoSQL(destinatario) + QStringLiteral(" , ") +
           TextoSQL(QStringLiteral("Nueva Novedad (Prioridad: ") + CaptionPrioridad(prioridad) +
                    QStringLiteral(")")) +
           QStringLiteral(",") + TextoSQL(texto);
}

QString SentenciaEquipoNovedad(const ContadoresNovedad& c, const QString& codigoMant) {
    return QStringLiteral("UPDATE V_MA_MANTENIMIENTOS SET HsActuales = ") + NumeroSQL(c.HsActuales) +
           QStringLiteral(", HsSemanales =") + NumeroSQL(c.HsSemanales) +
           QStringLiteral(", HsMantenimiento =") + NumeroSQL(c.HsMantenimiento) +
           QStringLiteral(",FhUltimoMantenimiento =") + FechaEquipo(c.FhUltimoMantenimiento) +
           QStringLiteral(",FhProximoMantenimiento=") + FechaEquipo(c.FhProximoMantenimiento) +
           QStringLiteral(",FhProximoMantenimientoEsp=") + FechaEquipo(c.FhProximoMantenimientoEsp) +
           QStringLiteral(",FhUltimoMantenimientoEsp =") + FechaEquipo(c.FhUltimoMantenimientoEsp) +
           QStringLiteral(", HsMantenimientoEsp =") + NumeroSQL(c.HsMantenimientoEsp) +
           QStringLiteral(" WHERE CODIGO = ") + CodigoSQL(codigoMant.trimmed(), kAnchoCodigoMaestro);
}

ContadoresNovedad ContadoresDe(const ContadoresEquipo& e) {
    ContadoresNovedad c;
    c.HsActuales = e.HsActuales;
    c.HsSemanales = e.HsSemanales;
    c.HsMantenimiento = e.HsMantenimiento;
    c.FhUltimoMantenimiento = e.FhUltimoMantenimiento;
    c.FhProximoMantenimiento = e.FhProximoMantenimiento;
    c.FhProximoMantenimientoEsp = e.FhProximoMantenimientoEsp;
    c.FhUltimoMantenimientoEsp = e.FhUltimoMantenimientoEsp;
    c.HsMantenimientoEsp = e.HsMantenimientoEsp;
    return c;
}

bool MismosContadores(const ContadoresNovedad& a, const ContadoresNovedad& b) {
    const std::pair<const QString*, const QString*> horas[] = {
        {&a.HsActuales, &b.HsActuales},
        {&a.HsSemanales, &b.HsSemanales},
        {&a.HsMantenimiento, &b.HsMantenimiento},
        {&a.HsMantenimientoEsp, &b.HsMantenimientoEsp},
    };
    const std::pair<const QString*, const QString*> fechas[] = {
        {&a.FhUltimoMantenimiento, &b.FhUltimoMantenimiento},
        {&a.FhProximoMantenimiento, &b.FhProximoMantenimiento},
        {&a.FhProximoMantenimientoEsp, &b.FhProximoMantenimientoEsp},
        {&a.FhUltimoMantenimientoEsp, &b.FhUltimoMantenimientoEsp},
    };
    for (const auto& [x, y] : horas)
        if (ValorHoras(*x) != ValorHoras(*y)) return false;
    for (const auto& [x, y] : fechas)
        if (ValorFecha(*x) != ValorFecha(*y)) return false;
    return true;
}

}  // namespace qz
