// Keeps the library non-empty while its tables are being written.
