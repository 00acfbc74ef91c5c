// Placeholder translation unit so the system library always has a source file.
