#pragma once

// Reads the text of one entry-form field as a whole number, the way a
// player means it and the way a standard input stream reads an int: leading
// white space skipped, an optional sign, then the digits up to the first
// character that cannot continue the number ("7x" is 7). Text that does not
// start with a number gives 0 ("x7"); a number beyond the int range gives the
// nearest int limit. A field of white space only, an empty field and a null
// one give 0, so such a field counts as a blank.
int readFormInteger(const char* text);
