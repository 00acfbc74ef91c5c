// Placeholder translation unit so the run-time library always has a source file.
