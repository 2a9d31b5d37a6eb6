/*
 * Finds a local IP address of the requested family. GetIP takes a Network snapshot from the
 * replaceable source if one is set, otherwise from SystemNetwork, which asks the operating system
 * and groups addresses by interface.
 */
#include <NerrinPlugin/Analytics/IPManager.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace NerrinPlugin::Analytics {

namespace {
IPManager::NetworkSource& Source() {
  // A function-local static is built on first use, so setting a source during static
  // initialization works too.
  static IPManager::NetworkSource source;
  return source;
}

bool SystemSupportsIPv6() {
  // Opening a datagram socket sends no traffic; it only shows whether the system offers the IPv6
  // family.
  int fd = socket(AF_INET6, SOCK_DGRAM, 0);
  if (fd < 0) return false;
  close(fd);
  return true;
}
}  // namespace

std::optional<std::string> IPManager::GetIP(ADDRESSFAM family) {
  Network network = Source() ? Source()() : SystemNetwork();
  // Nullopt means IPv6 is unsupported, whereas an empty string means that no address of the family
  // was found.
  if (family == ADDRESSFAM::IPv6 && !network.supportsIPv6) return std::nullopt;
  std::string last;
  // Neither loop stops at a match, so the last matching address of the last interface wins.
  for (const Interface& iface : network.interfaces)
    for (const UnicastAddress& address : iface)
      if (address.family == family) last = address.text;
  return last;
}

void IPManager::SetNetworkSource(NetworkSource source) { Source() = std::move(source); }

IPManager::Network IPManager::SystemNetwork() {
  Network network;
  network.supportsIPv6 = SystemSupportsIPv6();
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return network;
  // getifaddrs lists (interface, address) pairs; group them by interface in first-seen order.
  std::vector<std::string> names;
  for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
    // An interface without an assigned address is listed with a null ifa_addr.
    if (!entry->ifa_addr || !entry->ifa_name) continue;
    int af = entry->ifa_addr->sa_family;
    if (af != AF_INET && af != AF_INET6) continue;
    char text[INET6_ADDRSTRLEN] = {};
    const void* raw = af == AF_INET ? static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(entry->ifa_addr)->sin_addr)
                                    : static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(entry->ifa_addr)->sin6_addr);
    if (!inet_ntop(af, raw, text, sizeof text)) continue;
    size_t index = 0;
    while (index < names.size() && names[index] != entry->ifa_name) ++index;
    // With the pairs lo, eth0, lo, the third finds index 0 again, so lo holds two addresses and
    // eth0 one. Names and interfaces must grow together to share indexes.
    if (index == names.size()) {
      names.emplace_back(entry->ifa_name);
      network.interfaces.emplace_back();
    }
    network.interfaces[index].push_back({af == AF_INET ? ADDRESSFAM::IPv4 : ADDRESSFAM::IPv6, text});
  }
  freeifaddrs(list);
  return network;
}

}  // namespace NerrinPlugin::Analytics
