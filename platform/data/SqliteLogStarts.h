#pragma once
// Where each run of an embedded file's write-ahead log began: the file's
// first page then, kept beside the file in "<file>-inicio" by the program
// whose save began the log anew. A program that stayed idle while others
// saved, checkpointed and began the log again never saw that page; with it,
// it can still tell whether the file under the name is the one the log's
// pages belong to. Written through a descriptor of that file's own, never of
// the database's, its log or its index. Nothing here is needed to read the
// database, nor with a copy of it: a record lost, damaged or left by an
// earlier file only leaves a program unable to tell (a run's salt is new each
// time the log begins). It stays beside the file after every close, with the
// database's owner and mode.
#include <QByteArray>
#include <QString>

namespace qz::ado {

// What a first page is told by: a digest of its bytes.
QByteArray FirstPageDigest(const QByteArray& page);

// Keeps `start`'s digest as where the log run of `salt` began.
void KeepLogStart(const QString& file, const QByteArray& salt, const QByteArray& start);

// The digest kept for the log run of `salt` ("" when none is kept).
QByteArray LogStartDigest(const QString& file, const QByteArray& salt);

}  // namespace qz::ado
