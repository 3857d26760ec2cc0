#pragma once
// The encoded data files: the only way the rest of the program touches the
// player file, export files, the settings of the monitor link and the report,
// and the shipped glossary and melodies.
//
// A stored file holds one record: a double quote, the encoded text, a double
// quote, CR LF. Decoded texts end every line with CR LF.
#include <QString>
#include <QStringList>

#include "platform/atomic_file.h"
#include "platform/regular_file.h"

namespace tq {

// CR LF, the line end of every decoded text.
inline const QString sCrLf = QStringLiteral("\r\n");

// Reads and decodes a whole file. False on any failure (missing, not a
// regular file, unreadable, longer than maxBytes, not a record, altered,
// other key); text is then left as it was. Files built into the program
// (":/...") are read with the key they were built with, all others with the
// key of the settings. Reading holds a little over twice the file's size in
// memory at most, whatever the file holds.
bool ReadEncodedFile(const QString& path, QString& text, qint64 maxBytes = kMaxPlayerFileBytes);

// Encodes text and writes it as the file's one record, whole or not at all.
// False when the file could not be written; the old file is then unchanged.
// The tutor's own files replace a link at their name; a file the user chose
// follows it (LinkAtName::Follow).
bool WriteEncodedFile(const QString& path, const QString& text, LinkAtName links = LinkAtName::Replace);

// The size of the file WriteEncodedFile writes for text, worked out without
// encoding it.
qint64 EncodedFileSize(QStringView text);

// The stored contents of a file's bytes with the record's quotes, commas and
// line ends taken away; false when a quote is never closed (a file cut short).
bool JoinRecordItems(const QByteArray& bytes, QString& joined);

// Reads the stored (encoded) contents of a file unchanged, without the quotes.
bool ReadPlainFile(const QString& path, QString& text, qint64 maxBytes = kMaxPlayerFileBytes);

// Splits text at the delimiter into lines 1..n of `lines` (element 0 stays
// empty). Lines of spaces are skipped and the first empty line ends the list.
// An empty text leaves `lines` untouched.
void SplitLines(const QString& text, QStringList& lines, const QString& delimiter);

// Splits "key=value" at the first "="; recognises the block lines "begin" and
// "end" (any letter case); anything else gives an empty key and value.
void ParseKeyValueLine(const QString& line, QString& key, QString& value);

}  // namespace tq
