// Upper-casing in place.
#include "platform/text.h"

namespace pc {

void upper_case(char* text) {
  for (char* p = text; *p != '\0'; ++p) *p = ascii_upper(*p);
}

}  // namespace pc
