// QZRegAcc: registry access by path, over the program's registry file.
//
// A path reads 'ROOT\key\value': ROOT is one of HKEY_CLASSES_ROOT, HKEY_CURRENT_USER,
// HKEY_LOCAL_MACHINE, HKEY_USERS (any case, blanks around the path ignored); the key is
// what follows up to the last backslash, the value name what follows that backslash (an
// empty name is the key's default value).
//
// The values live in an INI file beside the program's settings file (RegistryFile()), one
// section per root, one line per value:
//     [HKEY_LOCAL_MACHINE]
//     SOFTWARE\Microsoft\Shared%20Tools\MSINFO\PATH=sz:/usr/bin/sysinfo
//     SOFTWARE\X\Count=dword:5
// Texts carry "sz:", 32-bit numbers "dword:"; any other line is a value of another type.
// Key and value names compare without regard to case, as the registry's do, and keep the
// case they were first written with. A key that holds no value leaves no line behind.
//
// Results are the registry's error codes (0 success); nothing throws. A bad root or a path
// without a backslash after its root shows "Invalid Registry Key".
#pragma once

#include <QMap>
#include <QString>
#include <QVariant>

#include "platform/types/VbTypes.h"

// The predefined root keys, as the registry numbers them.
inline constexpr Long HKEY_CLASSES_ROOT = Long(0x80000000u);
inline constexpr Long HKEY_CURRENT_USER = Long(0x80000001u);
inline constexpr Long HKEY_LOCAL_MACHINE = Long(0x80000002u);
inline constexpr Long HKEY_USERS = Long(0x80000003u);

// Value types.
inline constexpr Long REG_SZ = 1;
inline constexpr Long REG_DWORD = 4;

// Error codes handed back.
inline constexpr Long ERROR_SUCCESS = 0;
inline constexpr Long ERROR_FILE_NOT_FOUND = 2;      // no such key or value
inline constexpr Long ERROR_ACCESS_DENIED = 5;       // the registry file cannot be written
inline constexpr Long ERROR_INVALID_HANDLE = 6;      // bad root, or a handle that is not open
inline constexpr Long ERROR_INVALID_PARAMETER = 87;  // a number that does not fit 32 bits
inline constexpr Long ERROR_BADKEY = 1010;           // an empty part inside the key path

class QZRegAcc {
public:
    // The value as text: a text as stored, a number as its decimal text; "" when the key or
    // value cannot be read or has another type.
    QString ReadRegKey(const QString& sKey);
    // Stores the value, creating the key when needed: a text as type 1, anything else as a
    // 32-bit number (type 4). 0 on success, else the error code.
    Long WriteRegKey(const QString& sKey, const QVariant& vValue);
    // Creates (or opens) the key part of the path and hands back its open handle; the
    // registry's result code.
    Long CreateRegKeyNoCl(const QString& sKey, Long& hKey);
    // CreateRegKeyNoCl, then closes the key. 0 on success, else the error code.
    Long CreateRegKey(const QString& sKey);
    // Closes a handle that CreateRegKeyNoCl or OpenKey gave.
    Long CloseRegKey(Long hKey);

    // ---- the steps underneath, on open keys
    // Opens an existing key (one that holds a value, or was created through this object)
    // under a root handle; ERROR_FILE_NOT_FOUND when there is none.
    Long OpenKey(Long hRoot, const QString& keyName, Long& hKey);
    // Creates or opens a key under a root handle.
    Long CreateKey(Long hRoot, const QString& keyName, Long& hKey);
    // A value's type and size in bytes (a text counts its closing zero byte, a number 4).
    Long QueryValueType(Long hKey, const QString& valueName, Long& type, Long& size);
    // Reads a value: a text into `text`, a number into `number`; -1 for another type.
    Long QueryValue(Long hKey, const QString& valueName, QString& text, Long& number, Long& type);
    Long SetTextValue(Long hKey, const QString& valueName, const QString& text);
    Long SetNumberValue(Long hKey, const QString& valueName, Long number);

    // Splits a path into root handle, key and value name. False (after the message) for an
    // invalid path.
    static bool ParseKey(const QString& sKey, Long& hRoot, QString& keyName, QString& valueName);
    // The registry file: the settings file's folder and base name + "-registry.INI".
    static QString RegistryFile();

private:
    struct OpenKeyRec {
        QString root;
        QString key;
    };
    QMap<Long, OpenKeyRec> open_;
    Long nextHandle_ = 1;
    Long handleFor(const QString& root, const QString& key);
};
