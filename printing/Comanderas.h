#pragma once
// The order-printer set-up file "Comanderas.cfg": one fixed record of 910
// bytes per station and order printer, Windows ANSI text padded on the right.
// It is written by another tool; this program only reads it.
#include <QByteArray>
#include <QString>

#include "startup/ErrorLog.h"

namespace qz {

constexpr int kLargoRegistroComandera = 910;

// One record, every field without its filling. A switch holds "S" for yes.
struct TipoComandera {
    QString Estacion;  // machine|user
    QString NombreComandera;
    QString Puerto;  // "COM" and the port number, or the number alone
    QString Reservado1;
    QString ImprimeTitulo;
    QString Titulo;
    QString ImprimeSubtitulo;
    QString Subtitulo;
    QString ImprimeComprobante;
    QString ImprimeNombre;
    QString ImprimePie;
    QString Pie;
    QString Reservado2;
    QString Reservado3;
    QString Reservado4;
    QString DetalleEnDosLineas;
    QString Reservado5;
};

// The record the last ExisteComandera loaded, read by order-ticket printing.
TipoComandera& RegistroComandera();

// A record from its 910 bytes.
TipoComandera DecodificaComandera(const QByteArray& bytes);

// Whether this station has an order printer with a name (and, when
// `impresora` is not "", with that name, compared untrimmed without regard to
// case); on True RegistroComandera holds it. A missing file is created empty;
// any failure gives False.
bool ExisteComandera(const QString& impresora, const QString& carpeta = CarpetaPrograma());

}  // namespace qz
