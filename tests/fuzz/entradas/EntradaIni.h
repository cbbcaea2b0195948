#pragma once
// The INI reader fed an outside file: keys are read, and a key written into
// the file reads back as written.
#include <QByteArray>

#include "fuzz/entradas/Entorno.h"
#include "platform/services/ClsIni.h"

namespace qz::fuzz {

inline QString EntradaIni(const QByteArray& datos) {
    const QString ruta = ArchivoTemporal(QStringLiteral("fuzz.ini"), datos);
    ClsIni ini;
    QString valor;
    for (const char* seccion : {"General", "EQUIPO|usuario", "Conexion"})
        for (const char* clave : {"Servidor", "Clave", "Base"})
            ini.LeerINI(ruta, QString::fromLatin1(seccion), QString::fromLatin1(clave), {}, valor);
    const QString escrito = QStringLiteral("valor = nuevo");
    if (!ini.GrabarINI(ruta, QStringLiteral("EQUIPO|usuario"), QStringLiteral("Clave"), escrito)) return {};
    if (!ini.LeerINI(ruta, QStringLiteral("equipo|USUARIO"), QStringLiteral("clave"), {}, valor) ||
        valor != escrito)
        return QStringLiteral("la clave escrita se lee como \"%1\"").arg(valor);
    return {};
}

}  // namespace qz::fuzz
