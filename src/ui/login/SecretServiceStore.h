// The desktop's Secret Service as the login screen's credential store (see CredentialStore.h).
#pragma once

#include <memory>

#include "ui/login/CredentialStore.h"

namespace ui::login {

std::unique_ptr<CredentialStore> makeSecretServiceStore(int timeoutMs);

}  // namespace ui::login
