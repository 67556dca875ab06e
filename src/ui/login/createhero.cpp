#include "ui/login/createhero.h"

namespace ui::login {

}  // namespace ui::login
