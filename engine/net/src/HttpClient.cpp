/*
 * Drives HTTP transfers through one curl multi handle that moves on only inside Poll. Send sets up
 * an operation and puts it in the active list; the curl callbacks fill it with headers, body or
 * file data; Finish settles its outcome and Retire moves it to the ended list, which Poll empties
 * while running the completions. The lists are used here without a lock, so calls on one client
 * belong on one thread.
 */
#include <engine/net/HttpClient.h>
#include <engine/net/NetworkReachability.h>

#include "HttpTransfer.h"

#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>

namespace engine {
namespace {

// curl_global_init belongs before other curl calls and is needed once per process, however many
// clients are made.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string TrimHeaderPart(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
  return std::string(s.substr(b, e - b));
}

// Makes the rename of a finished download survive a power cut, not only the data.
void SyncFolderOf(const std::string& path) {
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (folder.empty()) folder = ".";
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// The process id separates programs and the counter separates transfers within one: a.bin in
// process 41 first gives a.bin.part41-0. Staying in the target's folder lets the final rename
// replace the file in one step.
std::string UniqueTempPath(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  return path + ".part" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

}  // namespace

// Curl calls these three while Poll runs, so they touch the operation on the polling thread.
struct HttpCurlCallbacks {
  static size_t Body(char* data, size_t size, size_t count, void* user) {
    auto* op = static_cast<HttpOperation*>(user);
    size_t n = size * count;
    if (op->_transfer->file) {
      if (std::fwrite(data, 1, n, op->_transfer->file) != n) return 0;  // curl ends with a write error
    } else {
      // Subtracts from the limit instead of adding to the size, so nothing can overflow, and the
      // min keeps the difference from wrapping. With a limit of 100 and 80 bytes held, 20 more fit
      // and 30 are refused.
      if (n > op->_request.maxBodyBytes - std::min(op->_body.size(), op->_request.maxBodyBytes)) {
        op->_transfer->refusal =
            "the answer is longer than the " + std::to_string(op->_request.maxBodyBytes) + " bytes accepted";
        return 0;  // curl ends with a write error
      }
      op->_body.append(data, n);
    }
    return n;
  }

  static size_t Header(char* data, size_t size, size_t count, void* user) {
    auto* op = static_cast<HttpOperation*>(user);
    size_t n = size * count;
    std::string_view line(data, n);
    if (line.starts_with("HTTP/")) {
      op->_responseHeaders.clear();  // a redirect or 100-continue answer came first: keep the last
    } else if (size_t colon = line.find(':'); colon != std::string_view::npos) {
      op->_responseHeaders.push_back({TrimHeaderPart(line.substr(0, colon)), TrimHeaderPart(line.substr(colon + 1))});
    }
    return n;
  }

  static int Progress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) {
    auto* op = static_cast<HttpOperation*>(user);
    op->_downloadedBytes = static_cast<uint64_t>(dlnow);
    // Curl reports 0 for an unknown size, which becomes -1 here.
    op->_expectedBytes = dltotal > 0 ? static_cast<int64_t>(dltotal) : -1;
    return 0;
  }

  // Settles a transfer that curl has ended. Status and size are read from the easy handle, so it
  // has to run before the handle is freed.
  static void Finish(HttpOperation& op, CURLcode result) {
    auto& t = *op._transfer;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &op._responseCode);
    curl_off_t size = 0;
    if (curl_easy_getinfo(t.easy, CURLINFO_SIZE_DOWNLOAD_T, &size) == CURLE_OK) op._downloadedBytes = static_cast<uint64_t>(size);
    op._done = true;
    if (result != CURLE_OK) {
      op._networkError = true;
      // The refusal comes first because curl itself only knows that a write failed; then curl's
      // detailed message, then the general text for the code.
      op._error = !t.refusal.empty() ? t.refusal : t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(result);
      if (!t.refusal.empty()) op._body.clear();  // the start of an answer refused as too long
      t.DiscardFile();
      return;
    }
    if (op._responseCode < 200 || op._responseCode >= 300) {
      op._error = "HTTP " + std::to_string(op._responseCode);
      t.DiscardFile();  // an error page must not take the place of the file
      return;
    }
    if (!t.file) return;
    // The data must be on disk before the rename, or a power cut could leave the new name on an
    // incomplete file.
    bool written = std::fflush(t.file) == 0 && ::fsync(::fileno(t.file)) == 0;
    // fclose stands on the left so that it runs even when the flush failed; the stream is gone
    // afterwards whatever it returns.
    written = std::fclose(t.file) == 0 && written;
    t.file = nullptr;
    const std::string& target = op._request.downloadPath;
    if (!written || std::rename(t.tempPath.c_str(), target.c_str()) != 0) {
      op._error = "Cannot put the download in place at " + target;
      t.DiscardFile();
      return;
    }
    t.tempPath.clear();
    SyncFolderOf(target);
  }
};

// Takes the operation off curl and moves its shared pointer from active to ended, so op stays
// alive throughout. A second call for the same operation finds nothing in active and returns.
void HttpClient::Core::Retire(HttpOperation& op) {
  auto it = std::find_if(active.begin(), active.end(), [&](const HttpOperationPtr& p) { return p.get() == &op; });
  if (it == active.end()) return;
  if (op._transfer && op._transfer->easy) curl_multi_remove_handle(multi, op._transfer->easy);
  ended.push_back(std::move(*it));
  active.erase(it);
}

HttpClient::HttpClient() : _core(std::make_shared<Core>()) {
  GlobalInit();
  _core->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
  for (auto& op : _core->active) {
    curl_multi_remove_handle(_core->multi, op->_transfer->easy);
    op->_done = true;
    op->_networkError = true;
    op->_aborted = true;
    op->_error = "Request aborted";
    op->_transfer->DiscardFile();
    op->_completion = nullptr;
  }
  _core->active.clear();
  _core->ended.clear();
  curl_multi_cleanup(_core->multi);
  // Poll may still hold the core when a completion destroys the client, so no stale handle stays
  // in it.
  _core->multi = nullptr;
}

HttpClient& HttpClient::Main() {
  static HttpClient client;
  return client;
}

HttpOperationPtr HttpClient::Send(HttpRequest request, HttpOperation::Completion completion) {
  HttpOperationPtr op(new HttpOperation(std::move(request)));
  op->_completion = std::move(completion);
  op->_transfer = std::make_unique<HttpOperation::Transfer>();
  auto& t = *op->_transfer;
  t.core = _core;

  // Queues the failure instead of calling the completion, which therefore runs in the next Poll
  // and not inside Send.
  auto failNow = [&](std::string error) {
    op->_done = true;
    op->_networkError = true;
    op->_error = std::move(error);
    _core->ended.push_back(op);
    return op;
  };

  if (!NetworkReachability::IsReachable()) return failNow("Network is not reachable");

  const HttpRequest& r = op->_request;
  if (!r.downloadPath.empty()) {
    std::error_code ec;
    auto folder = std::filesystem::path(r.downloadPath).parent_path();
    // The error code is not looked at; a folder that could not be made shows up as a failed fopen
    // below.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    t.tempPath = UniqueTempPath(r.downloadPath);
    t.file = std::fopen(t.tempPath.c_str(), "wb");
    if (!t.file) {
      t.tempPath.clear();
      return failNow("Cannot create download file beside " + r.downloadPath);
    }
  }

  t.easy = curl_easy_init();
  CURL* e = t.easy;
  curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
  // Lets Poll find the operation from a finished handle. The pointer is raw; the entry in active
  // keeps the operation alive while curl uses it.
  curl_easy_setopt(e, CURLOPT_PRIVATE, op.get());
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
  // Addresses can come from servers and downloaded catalogues: never let them reach local files.
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  // Curl takes 0 as no limit, so zero and negative values become 1 ms; 30 seconds become 30000.
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(0.001, r.timeoutSeconds) * 1000.0));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpCurlCallbacks::Body);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, op.get());
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &HttpCurlCallbacks::Header);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, op.get());
  curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &HttpCurlCallbacks::Progress);
  curl_easy_setopt(e, CURLOPT_XFERINFODATA, op.get());
  curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);

  switch (r.method) {
    case HttpMethod::Get: curl_easy_setopt(e, CURLOPT_HTTPGET, 1L); break;
    // POSTFIELDS makes curl send a POST, so Put changes only the verb and shares the body setup
    // below.
    case HttpMethod::Put: curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "PUT"); [[fallthrough]];
    case HttpMethod::Post:
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());  // the operation owns the body until done
      break;
  }

  bool hasType = false;
  for (const auto& h : r.headers) {
    t.headers = curl_slist_append(t.headers, (h.name + ": " + h.value).c_str());
    hasType = hasType || strcasecmp(h.name.c_str(), "Content-Type") == 0;
  }
  // Curl would call an unlabelled body a web form; say nothing more than that it is bytes.
  if (!hasType && r.method != HttpMethod::Get) t.headers = curl_slist_append(t.headers, "Content-Type: application/octet-stream");
  // Without this curl holds large bodies back for a second waiting for "100 Continue".
  t.headers = curl_slist_append(t.headers, "Expect:");
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);

  if (curl_multi_add_handle(_core->multi, e) != CURLM_OK) {
    t.DiscardFile();
    return failNow("Could not start the request");
  }
  // Only handles that curl accepted enter active, so each entry can later be removed from the
  // multi handle.
  _core->active.push_back(op);
  return op;
}

HttpOperationPtr HttpClient::Get(std::string url, HttpOperation::Completion completion) {
  return Send(HttpGet(std::move(url)), std::move(completion));
}

HttpOperationPtr HttpClient::Post(std::string url, std::string body, std::vector<HttpHeader> headers,
                                  HttpOperation::Completion completion) {
  return Send(HttpPost(std::move(url), std::move(body), std::move(headers)), std::move(completion));
}

HttpOperationPtr HttpClient::Download(std::string url, std::string path, HttpOperation::Completion completion) {
  return Send(HttpDownload(std::move(url), std::move(path)), std::move(completion));
}

void HttpClient::Poll() {
  std::shared_ptr<Core> core = _core;  // a completion may destroy this client
  int running = 0;
  curl_multi_perform(core->multi, &running);

  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(core->multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    HttpOperation* op = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&op));
    if (!op) continue;
    // Finish comes before Retire, because removing the handle makes msg invalid.
    HttpCurlCallbacks::Finish(*op, msg->data.result);
    core->Retire(*op);
  }

  // Completions work from a local list, so one that calls Send or Abort can add to core->ended
  // without disturbing this loop; what it adds waits for the next Poll.
  std::vector<HttpOperationPtr> ended;
  ended.swap(core->ended);
  for (auto& op : ended) {
    // Moved out first, so that it runs once and what it captured is released after the call.
    auto completion = std::move(op->_completion);
    op->_completion = nullptr;
    if (completion) completion(*op);
  }
}

size_t HttpClient::activeCount() const { return _core->active.size(); }

void HttpClient::AbortAll() {
  auto active = _core->active;  // Abort edits the list
  for (auto& op : active) op->Abort();
}

}  // namespace engine
