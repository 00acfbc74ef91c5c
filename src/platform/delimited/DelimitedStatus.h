// Status codes of the delimited-file reader and writer. They cross the run-time library's
// 16/32-bit interface unchanged, so their values are fixed: 0 is success, a positive value is
// a normal condition the caller may look at, a negative value is an error.
#pragma once

namespace qzdelim {

enum Status : int {
    Ok = 0,
    EndOfFile = 1,    // next(): no further record
    NoSuchField = 2,  // a field read past the record's last field; the value reads as empty

    BadArgument = -1,        // record length below 1, or an unusable separator or delimiter
    CannotOpen = -2,         // missing, unreadable, not a regular file
    NotText = -3,            // a binary file: a NUL byte, or control bytes on a line not otherwise text
    NotWindows1252 = -4,     // bytes the code page does not define, or UTF-8 text
    RecordTooLong = -5,      // a record longer than the length given at open
    BadQuoting = -6,         // a quoted field that is not closed, or text after its closing quote
    ReadFailed = -7,         // the file could not be read to its end, or changed while being read
    NoRecord = -8,           // no file open, or no current record
    NotANumber = -9,         // a number field that holds no number; reads as 0
    OutOfRange = -10,        // a number too large for its target; reads as 0
    NotADate = -11,          // a date field that is no valid yyyymmdd date; reads as the empty date
    WriteFailed = -12,       // the writer could not write (disk full, no file open)
    NotWholeNumber = -13,    // a whole-number field that holds a fraction; reads as 0
    ControlCharacter = -14,  // a field of a text file holds a control character (a tab among them)
};

}  // namespace qzdelim
