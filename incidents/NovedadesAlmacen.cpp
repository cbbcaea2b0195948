#include "incidents/NovedadesAlmacen.h"

#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LiteralesSQL.h"
#include "startup/TablasCodigo.h"

namespace qz {
namespace {

QString Texto(ado::Recordset& rs, const char* columna) {
    return gUtil().ValorATexto(rs.Fields(QString::fromLatin1(columna)).Value());
}

// Opens a read-only record set; `leer` runs on it while it is open.
template <class Fn>
void Consulta(const QString& sql, Fn&& leer) {
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(sql, rs);
    try {
        leer(*rs);
    } catch (...) {
        gConexion().CerrarRecordset(rs);
        throw;
    }
    gConexion().CerrarRecordset(rs);
}

QString CodigoEquipoSQL(const QString& codigo) {
    return CodigoSQL(codigo, kAnchoCodigoMaestro);
}

}  // namespace

QStringList UsuariosNovedades() {
    QStringList nombres;
    Consulta(QStringLiteral("SELECT * FROM TA_USUARIOS WHERE ESGRUPO = 0 OR ESGRUPO IS NULL ORDER BY NOMBRE"),
             [&](ado::Recordset& rs) {
                 for (; !rs.EOF_(); rs.MoveNext()) nombres << Texto(rs, "Nombre").trimmed();
             });
    return nombres;
}

std::vector<EstadoNovedad> EstadosNovedades() {
    std::vector<EstadoNovedad> estados;
    Consulta(QStringLiteral("SELECT * FROM V_TA_STATUS ORDER BY DESCRIPCION"), [&](ado::Recordset& rs) {
        for (; !rs.EOF_(); rs.MoveNext()) {
            EstadoNovedad e{
                gUtil().FormatoCodigo(Texto(rs, "CODIGOESTADO"), 4), Texto(rs, "Descripcion"), {}};
            bool ok = false;
            const long color = Texto(rs, "Color").trimmed().toLong(&ok);
            if (ok) e.Color = color;
            estados.push_back(e);
        }
    });
    return estados;
}

QString SiguienteNumeroNovedad(const QString& unegocio) {
    QString numero = QStringLiteral("0");
    Consulta(QStringLiteral(
                 "Select max(numero) as ultimo from mv_agendanovedades with(nolock) where unegocio = ") +
                 TextoSQL(unegocio),
             [&](ado::Recordset& rs) {
                 if (rs.EOF_()) return;
                 const double ultimo = gUtil().TextoAMoneda(Texto(rs, "ultimo"));
                 numero = QString::number(ultimo + 1, 'f', 0);
             });
    return numero;
}

std::optional<ContadoresEquipo> LeeContadoresEquipo(const QString& codigo) {
    std::optional<ContadoresEquipo> c;
    Consulta(QStringLiteral("SELECT * FROM v_ma_mantenimientos WHERE codigo = ") + CodigoEquipoSQL(codigo),
             [&](ado::Recordset& rs) {
                 if (rs.EOF_()) return;
                 c = ContadoresEquipo{Texto(rs, "HsActuales"),
                                      Texto(rs, "HsMantenimiento"),
                                      Texto(rs, "HsSemanales"),
                                      Texto(rs, "FhProximoMantenimiento"),
                                      Texto(rs, "FhUltimoMantenimiento"),
                                      Texto(rs, "HsMantenimientoEsp"),
                                      Texto(rs, "FhProximoMantenimientoEsp"),
                                      Texto(rs, "FhUltimoMantenimientoEsp"),
                                      Texto(rs, "Cuenta")};
             });
    return c;
}

std::optional<CuentaNovedad> BuscaCuentaNovedad(const QString& texto) {
    QString codigo = texto;
    ado::RecordsetPtr rs;
    bool porOpcional = false;
    const bool hallada = ObtieneCuenta(codigo, &rs, true, porOpcional);
    std::optional<CuentaNovedad> cuenta;
    if (hallada) cuenta = CuentaNovedad{codigo, Texto(*rs, "Descripcion")};
    gConexion().CerrarRecordset(rs);
    return cuenta;
}

QString EquipoDeCuenta(const QString& cuenta) {
    return gConexion()
        .ObtieneDescripcion(QStringLiteral("v_ma_mantenimientos"), cuenta, QStringLiteral("codigo"),
                            QStringLiteral("cuenta"), ado::adVarWChar,
                            QStringLiteral(" cuenta = ") + TextoSQL(cuenta) + QStringLiteral(" "))
        .trimmed();
}

std::optional<QString> DescripcionTareaNovedad(const QString& codigo) {
    ado::RecordsetPtr rs;
    const QString condicion = QStringLiteral(" IDTAREA = ") + CodigoSQL(codigo, 4) +
                              QStringLiteral(" AND CHARINDEX('N',HABILITARPARA)>0");
    if (!gConexion().BuscarRegistro(QStringLiteral("V_TA_TAREAS"), gUtil().FormatoCodigo(codigo, 4),
                                    QStringLiteral("IDTAREA"), &rs, ado::adVarWChar, condicion))
        return std::nullopt;
    return Texto(*rs, "Descripcion");
}

std::optional<QString> DescripcionEstadoNovedad(const QString& codigo) {
    ado::RecordsetPtr rs;
    if (!gConexion().BuscarRegistro(QStringLiteral("V_TA_STATUS"), gUtil().FormatoCodigo(codigo, 4),
                                    QStringLiteral("CodigoEstado"), &rs, ado::adVarWChar))
        return std::nullopt;
    return Texto(*rs, "Descripcion");
}

std::optional<QString> CuentaDeEquipo(const QString& codigo) {
    std::optional<QString> cuenta;
    Consulta(
        QStringLiteral("SELECT Cuenta FROM v_ma_mantenimientos WHERE Codigo = ") + CodigoEquipoSQL(codigo),
        [&](ado::Recordset& rs) {
            if (!rs.EOF_()) cuenta = Texto(rs, "Cuenta");
        });
    return cuenta;
}

std::optional<QString> AlertaActivaCuenta(const QString& cuenta) {
    std::optional<QString> mensaje;
    Consulta(QStringLiteral("SELECT * FROM MV_ALERTA  with(nolock)  WHERE CUENTA = ") + TextoSQL(cuenta) +
                 QStringLiteral(" AND ACTIVO = 1"),
             [&](ado::Recordset& rs) {
                 if (!rs.EOF_()) mensaje = Texto(rs, "Mensaje");
             });
    return mensaje;
}

}  // namespace qz
