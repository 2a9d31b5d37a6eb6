#pragma once
// Private to engine_net: what the client keeps per transfer and for itself.
#include <engine/net/HttpClient.h>

#include <curl/curl.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct HttpClient::Core {
  CURLM* multi = nullptr;
  // Transfers handed to curl, in start order.
  std::vector<HttpOperationPtr> active;
  // Ended outside curl (aborted, offline, failed to start): their completions wait for Poll.
  std::vector<HttpOperationPtr> ended;

  // Takes `op` out of curl (if it was in) and queues its completion.
  void Retire(HttpOperation& op);
};

struct HttpOperation::Transfer {
  std::weak_ptr<HttpClient::Core> core;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::FILE* file = nullptr;
  std::string tempPath;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  // Why the client itself ended the transfer, when it did; said instead of curl's reason.
  std::string refusal;

  ~Transfer();
  // Closes and deletes the temporary download, if any.
  void DiscardFile();
};

}  // namespace engine
