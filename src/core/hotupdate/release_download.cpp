/*
 * Coroutines that fetch a release's manifest and files, then hand the outcome over through a
 * shared Fetched object that the caller creates, awaits and reads. Waiting is done by polling once
 * per frame, so a transfer never blocks the frame loop. Downloaded data becomes a value only after
 * a check: the manifest against its signature, a file against the size and hash in its entry.
 * ReadManifest builds on the two plain downloads, while DownloadReleaseFile streams to disk
 * instead of memory.
 */
#include "core/hotupdate/release_download.h"

#include "core/build_switches.h"
#include "core/hotupdate/release_paths.h"
#include "core/hotupdate/release_signature.h"
#include "engine/base/strings.h"
#include "engine/content/catalog.h"
#include "engine/content/content_fetch.h"
#include "engine/platform/files.h"

namespace Wexmoral::HotUpdate {

// The parameters are taken by value because a coroutine goes on after the call that started it,
// when a reference to a caller's temporary would dangle. Value and error are both copied from the
// fetch, without any check of the content.
Routine DownloadBytes(std::string url, std::size_t maxBytes, std::shared_ptr<Fetched<std::string>> result) {
    ContentFetch fetch(url, {.timeoutSeconds = RequestTimeoutSeconds,
                             .maxBytes = maxBytes,
                             .trustedCertificatesFile = Core::buildSwitches.trustedCertificatesFile});
    while (!fetch.IsDone()) co_await NextFrame();
    result->value = fetch.Bytes();
    result->error = fetch.Error();
}

// The transfer feeds the receiver piece by piece, and size and hash are judged once it is closed.
// Each failure after the transfer falls through to the removal at the end.
Routine DownloadReleaseFile(std::string url, HotUpdateFileEntry entry, std::filesystem::path file,
                            std::shared_ptr<Fetched<std::filesystem::path>> result) {
    // Shared with the transfer's thread, which may outlive this routine when it is stopped.
    const auto receiver = std::make_shared<FileReceiver>(file);
    // On a full disk, say, the release is as good as ever: the message says that it could not be stored, and why.
    const auto cannotWrite = [&] {
        return "Cannot store " + entry.name + ".\n" + ToUtf8(file) + ": " + SystemReason(receiver->Error());
    };
    // Tested before the transfer is created, so a target that cannot be written costs no request.
    if (!receiver->IsWritable()) {
        result->error = cannotWrite();
        co_return;
    }
    // The declared size is also the cap on the response; a shorter body is caught by the size
    // comparison below.
    const auto size = static_cast<std::size_t>(entry.size);
    HttpTransfer transfer({.url = url,
                           .timeoutSeconds = RequestTimeoutSeconds,
                           .maxResponseBytes = size,
                           .trustedCertificatesFile = Core::buildSwitches.trustedCertificatesFile,
                           .receiveBody = [receiver](std::string_view piece) { return receiver->Take(piece); }});
    while (!transfer.IsDone()) co_await NextFrame();

    const HttpResponse& response = transfer.Response();
    // The order decides which reason is reported. A failed write comes first, since it would
    // otherwise look like a short or corrupt download and put the blame on the release.
    if (!receiver->Close()) {
        result->error = cannotWrite();
    } else if (!response.Succeeded()) {
        // A completed exchange with a bad status gives the address and, for example, "HTTP/404";
        // any other outcome gives the transfer's own error text.
        result->error =
            url + "\n" +
            (response.outcome == HttpOutcome::Completed ? "HTTP/" + std::to_string(response.status) : response.error);
    } else if (receiver->Size() != size || !EqualsIgnoreCase(receiver->Sha256(), entry.sha256)) {
        result->error = "Hash verification failed: " + entry.name;
    } else {
        // Leaves before the removal below, so the file stays on disk for the caller.
        result->value = std::move(file);
        co_return;
    }
    // The overload with an error code does not throw on a failed removal, so the error already set
    // still reaches the caller.
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

Routine DownloadText(std::string url, std::size_t maxBytes, std::shared_ptr<Fetched<std::string>> result) {
    // The manifest's text is kept exactly as it came, since its signature covers those bytes.
    Routine download = DownloadBytes(std::move(url), maxBytes, result);
    co_await download;
}

// Text, signature, verification and parsing follow in that order, and the first failure ends the
// routine, so the parser sees nothing but verified text. The key is used after two waits, so it
// must outlive the routine.
Routine ReadManifest(std::string location, std::string signatureLocation, std::string source, const ReleaseKey* key,
                     std::shared_ptr<Fetched<SignedManifest>> result) {
    const auto text = std::make_shared<Fetched<std::string>>();
    Routine readText = DownloadText(location, LargestManifest, text);
    co_await readText;
    if (!text->value || IsBlank(*text->value)) {
        result->error = text->value ? "Empty update manifest: " + source : text->error;
        co_return;
    }

    const auto signature = std::make_shared<Fetched<std::string>>();
    Routine readSignature = DownloadBytes(signatureLocation, ReleaseKey::SignatureBytes, signature);
    co_await readSignature;
    // A missing key counts as a failed verification: without one, no manifest is accepted.
    if (!signature->value || !key || !key->Verifies(*text->value, *signature->value)) {
        result->error = "Signature verification failed: " + source;
        if (!signature->value) result->error += "\n" + signature->error;
        co_return;
    }

    // The parser writes its reason straight into the result's error.
    std::optional<HotUpdateManifest> manifest = ParseManifest(*text->value, source, result->error);
    if (manifest) result->value = SignedManifest{std::move(*manifest), std::move(*text->value), *signature->value};
}

std::string ResolveReleaseLocation(const ReleaseSource& source, std::string_view relativePath) {
    if (source.isUrl) return CombineUrl(source.root, relativePath);
    const std::optional<std::filesystem::path> path = SafeLocalPath(ToPath(source.root), relativePath);
    return path ? ToUtf8(*path) : std::string();
}

// Both branches check the very bytes they return. For a folder, a refused path or bytes that do
// not match leave value and error both empty, so callers must test the value and not the error.
Routine ReadReleaseFile(ReleaseSource source, HotUpdateFileEntry entry, std::shared_ptr<Fetched<std::string>> result) {
    const std::string location = ResolveReleaseLocation(source, entry.path);
    if (source.isUrl) {
        const auto download = std::make_shared<Fetched<std::string>>();
        Routine fetch = DownloadBytes(location, static_cast<std::size_t>(entry.size), download);
        co_await fetch;
        if (download->value && BytesMatch(&*download->value, entry)) {
            result->value = std::move(download->value);
        } else {
            result->error = download->value ? "Hash verification failed: " + entry.name : download->error;
        }
        co_return;
    }
    if (location.empty()) co_return;
    try {
        std::optional<std::string> bytes = ReadWholeFile(ToPath(location), LargestReleaseFile(entry));
        // Checked on the bytes that are used, not on the file, which could change in between.
        if (bytes && BytesMatch(&*bytes, entry)) result->value = std::move(bytes);
    } catch (const std::exception& error) {
        result->error = "Cannot read " + entry.name + ".\n" + error.what();
    }
}

} // namespace Wexmoral::HotUpdate
