// Marks a text where it is written as a message of the catalogs: xgettext
// finds N_ and NC_ (po/README names the keywords), the program sees the
// English itself. NC_ gives the context where one English text has two
// senses; it expands to the text and its context, as Message takes them.
#pragma once

#define N_(text) text
#define NC_(context, text) text, context
