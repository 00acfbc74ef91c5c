// The engine's error numbers and their descriptions.
#include "platform/db/DbError.h"

namespace qzdb {

namespace {

// "%1" stands for the name the error is about, when the caller gives one.
const char* descriptionOf(int number) {
    // Maps each engine number to its fixed text, and returns nullptr for numbers it does not know,
    // which describe turns into a generic message. Every text is a single literal, so the result
    // points to static storage and stays valid after the call.
    switch (number) {
        case err::EngineFailure:
            return "Error reservado del motor de base de datos: %1";
        case err::InvalidArgument:
            return "Argumento no válido.";
        case err::TooManyTransactions:
            return "No se puede iniciar la transacción; ya hay demasiadas transacciones anidadas.";
        case err::TableLocked:
            return "La tabla '%1' ya está abierta en modo exclusivo por otro usuario.";
        case err::TableInUse:
            return "No se puede bloquear la tabla '%1'; está en uso.";
        case err::TableExists:
            return "La tabla '%1' ya existe.";
        case err::NoCurrentIndex:
            return "Operación no válida sin un índice activo.";
        case err::UpdateWithoutEdit:
            return "Update o CancelUpdate sin AddNew o Edit.";
        case err::NoCurrentRecord:
            return "No hay un registro activo.";
        case err::DuplicateKey:
            return "Los cambios solicitados en la tabla no se realizaron correctamente porque crearían "
                   "valores duplicados en el índice o clave principal.";
        case err::FileNotFound:
            return "No se encontró el archivo '%1'.";
        case err::DiskFull:
            return "No hay suficiente espacio en el disco.";
        case err::ReadOnly:
            return "No se puede actualizar. La base de datos o el objeto es de sólo lectura.";
        case err::WrongPassword:
            return "La contraseña no es válida.";
        case err::CommitWithoutBegin:
            return "Se intentó confirmar o deshacer una transacción sin haberla iniciado.";
        case err::DiskIo:
            return "Error de disco o de red.";
        case err::InvalidPath:
            return "'%1' no es una ruta válida.";
        case err::CouldNotLock:
            return "No se pudo guardar; otro usuario está bloqueando los datos.";
        case err::CorruptFile:
            return "No se puede abrir el archivo de base de datos '%1'; puede estar dañado.";
        case err::CannotOpenFile:
            return "El motor de base de datos no puede abrir el archivo '%1'. No tiene permiso o está en "
                   "uso.";
        case err::TableNotFound:
            return "No se encuentra la tabla o consulta de entrada '%1'.";
        case err::InvalidName:
            return "'%1' no es un nombre válido.";
        case err::RecordLockedByOther:
            return "No se pudo guardar; otro usuario está bloqueando el registro.";
        case err::InvalidBookmark:
            return "No es un marcador válido.";
        case err::FieldTooSmall:
            return "El campo es demasiado pequeño para aceptar la cantidad de datos que intentó agregar.";
        case err::RecordDeleted:
            return "El registro se ha eliminado.";
        // 3187 has no named constant in err, but it lies in the 3186..3189 range, so
        // isLockConflict treats it as a lock conflict. LockedFirst, TableLockedByOther and
        // CouldNotLock report the same kind of lock as this text.
        case 3187:
            return "No se pudo leer; otro usuario está bloqueando los datos.";
        case err::LockedSameMachine:
            return "No se pudo actualizar; bloqueado por otra sesión en este equipo.";
        case err::LockedFirst:
            return "No se pudo guardar; otro usuario está bloqueando los datos.";
        case err::LockedLast:
            return "No se pudo cambiar los datos; otro usuario está bloqueando la tabla.";
        case err::FieldExists:
            return "No se puede definir el campo '%1' más de una vez.";
        case err::DataChanged:
            return "Los datos fueron modificados por otro usuario.";
        case err::TableLockedByOther:
            return "No se pudo guardar; otro usuario está bloqueando los datos.";
        case err::DatabaseExists:
            return "La base de datos '%1' ya existe.";
        case err::TableLockedExclusive:
            return "No se pudo bloquear la tabla '%1'; está en uso.";
        case err::TableLockedShared:
            return "No se pudo bloquear la tabla '%1'; está en uso por otro usuario.";
        case err::LockedByUser:
            return "No se pudo actualizar; los datos están bloqueados por otro usuario.";
        case err::NoFields:
            return "No se ha definido ningún campo; no se puede crear la tabla '%1'.";
        case err::ItemNotFound:
            return "Elemento no encontrado en esta colección: '%1'.";
        case err::PrimaryKeyExists:
            return "Ya existe una clave principal.";
        case err::IndexExists:
            return "El índice '%1' ya existe.";
        case err::RequiredNull:
            return "El campo '%1' no puede contener un valor Null.";
        case err::ZeroLengthNotAllowed:
            return "El campo '%1' no puede ser una cadena de longitud cero.";
        case err::NotADataFile:
            return "El archivo '%1' no es un archivo de datos de este programa (formato no reconocido).";
        case err::NumericOverflow:
            return "Desbordamiento del campo numérico.";
        case err::ObjectClosed:
            return "El objeto no es válido o ya está cerrado.";
        case err::TypeConversion:
            return "Error de conversión de tipo de datos: '%1'.";
        case err::NotAnIndex:
            return "'%1' no es un índice de esta tabla.";
        // Unknown numbers, including any that a caller builds itself, fall through to here.
        default:
            return nullptr;
    }
}

}  // namespace

// what() returns the number and the description joined as "number: description", converted to a
// std::string, for example "3021: No hay un registro activo.". description() keeps the QString
// without the number, so the forms can show it as it is.
DbError::DbError(int number, const QString& description)
    : std::runtime_error(QStringLiteral("%1: %2").arg(number).arg(description).toStdString()),
      number_(number),
      description_(description) {}

// Fills the fixed text with the detail when the text has a place for it. For example,
// TableNotFound with detail "Clientes" gives "No se encuentra la tabla o consulta de entrada
// 'Clientes'.".
QString DbError::describe(int number, const QString& detail) {
    const char* text = descriptionOf(number);
    // For a number with no text, the detail is appended after a generic sentence. trimmed() drops
    // the trailing space when the detail is empty, so 3999 with no detail gives "Error 3999 del
    // motor de base de datos.".
    if (!text)
        return QStringLiteral("Error %1 del motor de base de datos. %2").arg(number).arg(detail).trimmed();
    QString s = QString::fromUtf8(text);
    // The detail is substituted only where the text has "%1", and it is dropped silently
    // otherwise. An empty detail leaves the quotes empty, as in "La tabla '' ya existe.".
    if (s.contains(u"%1")) s = s.arg(detail);
    return s;
}

// The usual way to throw: the number and its standard description go together, so callers never
// write the text themselves.
DbError DbError::fromNumber(int number, const QString& detail) {
    return DbError(number, describe(number, detail));
}

// Callers use this to tell a retryable lock failure from other errors. For example, 3187 goes to
// the default branch and is in range, so the result is true. 3190 is just past 3189, so the result
// is false. 3260 is listed explicitly and gives true.
bool DbError::isLockConflict(int n) {
    switch (n) {
        case 3008:
        case 3009:
        case 3046:
        case 3158:
        case 3202:
        case 3211:
        case 3212:
        case 3260:
            return true;
        default:
            return n >= 3186 && n <= 3189;
    }
}

}  // namespace qzdb
