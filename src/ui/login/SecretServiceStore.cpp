#include "ui/login/SecretServiceStore.h"

namespace ui::login {

std::unique_ptr<CredentialStore> makeSecretServiceStore(int) { return nullptr; }

}  // namespace ui::login
