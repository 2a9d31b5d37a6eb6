/*
 * Looks up an ad SDK's name through a replaceable provider held in one function-local static; with
 * no provider set, the name is empty.
 */
#include <NerrinPlugin/Analytics/AdSdkNames.h>

namespace NerrinPlugin::Analytics {

namespace {
AdSdkNames::Provider& CurrentProvider() {
  static AdSdkNames::Provider provider;
  return provider;
}
}  // namespace

void AdSdkNames::SetProvider(Provider provider) { CurrentProvider() = std::move(provider); }

std::string AdSdkNames::Get(AdKind kind) {
  const Provider& provider = CurrentProvider();
  return provider ? provider(kind) : std::string();
}

}  // namespace NerrinPlugin::Analytics
