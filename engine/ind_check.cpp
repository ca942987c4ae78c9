#include "engine/ind_check.h"

#include <functional>
#include <optional>

#include "engine/ind_format.h"
#include "engine/index_slots.h"
#include "engine/index_tree.h"
#include "platform/cp437.h"
#include "platform/file_system.h"

namespace kavelo {

namespace {

constexpr std::size_t kMaxProblems = 20;

class Checker {
 public:
  Checker(const ind::Header& header, std::string file) : header_(header), file_(std::move(file)) {}

  void Problem(const std::string& text) {
    if (report_.problems.size() < kMaxProblems) report_.problems.push_back(text);
  }

  IndCheckReport Run(int32_t tableRecCount, const std::vector<IndExpectedKey>* expected) {
    if (header_.signature[0] != ind::kSignature0 || header_.signature[1] != ind::kSignature1) {
      Problem("Signatur ist nicht 1T");
      return report_;
    }
    int keyLength = header_.keyLength;
    if (keyLength > ind::kMaxKeyLength) {
      Problem("KeyLength " + std::to_string(keyLength) + " > 100");
      return report_;
    }
    int32_t count = header_.recordCount;
    if (tableRecCount >= 0 && count != tableRecCount) {
      Problem("RecordCount " + std::to_string(count) + " statt " + std::to_string(tableRecCount));
    }
    records_ = RecordsInFile();
    if (records_ < 2) {
      Problem("Knoten 1 fehlt");
      return report_;
    }
    std::optional<ind::Node> root = Read(1);
    if (!root) return report_;
    if (count <= 0) {
      if (root->keyRecNo != 0) Problem("Knoten 1 einer leeren Tabelle hat einen Datensatz");
      if (header_.firstRecNo != 0 || header_.lastRecNo != 0) {
        Problem("FirstRecNo/LastRecNo einer leeren Tabelle nicht 0");
      }
      return report_;
    }
    Walk(keyLength);
    std::vector<int> seen(static_cast<std::size_t>(count) + 1, 0);
    for (int32_t r : report_.order) {
      if (r < 1 || r > count) {
        Problem("Datensatznummer " + std::to_string(r) + " außerhalb 1.."_cp +
                std::to_string(count));
      } else if (seen[static_cast<std::size_t>(r)]++ > 0) {
        Problem("Datensatz " + std::to_string(r) + " hat mehrere Knoten");
      }
    }
    for (int32_t r = 1; r <= count; ++r) {
      if (seen[static_cast<std::size_t>(r)] == 0) {
        Problem("Datensatz " + std::to_string(r) + " hat keinen Knoten");
      }
    }
    if (!report_.order.empty()) {
      if (header_.firstRecNo != report_.order.front()) {
        Problem("FirstRecNo " + std::to_string(header_.firstRecNo) + " statt " +
                std::to_string(report_.order.front()));
      }
      if (header_.lastRecNo != report_.order.back()) {
        Problem("LastRecNo " + std::to_string(header_.lastRecNo) + " statt " +
                std::to_string(report_.order.back()));
      }
    }
    if (expected != nullptr) CompareExpected(*expected);
    return report_;
  }

  std::function<int32_t()> RecordsInFile;
  std::function<bool(int32_t, ind::Node&)> ReadNode;

 private:
  std::optional<ind::Node> Read(int32_t n) {
    if (n < 1 || n >= records_) {
      Problem("Knoten " + std::to_string(n) + " außerhalb der Datei"_cp);
      return std::nullopt;
    }
    ind::Node node;
    if (!ReadNode(n, node)) {
      Problem("Knoten " + std::to_string(n) + " nicht lesbar");
      return std::nullopt;
    }
    if (node.nodeNo != n) {
      Problem("Knoten " + std::to_string(n) + " trägt NodeNo "_cp + std::to_string(node.nodeNo));
    }
    return node;
  }

  // In-order walk with an explicit stack, checking each node against the key range its
  // place allows (low inclusive, high exclusive) and its parent pointer.
  void Walk(int keyLength) {
    struct Frame {
      int32_t n;
      int32_t parent;
      std::optional<std::string> low, high;
      bool expanded = false;
      ind::Node node;
    };
    std::vector<uint8_t> visited(static_cast<std::size_t>(records_), 0);
    std::vector<Frame> stack;
    stack.push_back({1, 0, std::nullopt, std::nullopt, false, {}});
    while (!stack.empty()) {
      if (stack.back().expanded) {
        Frame frame = std::move(stack.back());
        stack.pop_back();
        report_.order.push_back(frame.node.keyRecNo);
        keys_.push_back(frame.node.key);
        if (frame.node.rightNode > 0) {
          stack.push_back({frame.node.rightNode, frame.n, frame.node.key, frame.high, false, {}});
        }
        continue;
      }
      Frame& frame = stack.back();
      std::optional<ind::Node> node =
          frame.n >= 1 && frame.n < records_ && visited[static_cast<std::size_t>(frame.n)]
              ? std::nullopt
              : Read(frame.n);
      if (frame.n >= 1 && frame.n < records_ && visited[static_cast<std::size_t>(frame.n)]) {
        Problem("Knoten " + std::to_string(frame.n) + " mehrfach erreicht (Kreis)");
      }
      if (!node) {
        stack.pop_back();
        continue;
      }
      visited[static_cast<std::size_t>(frame.n)] = 1;
      std::string where = "Knoten " + std::to_string(frame.n);
      if (node->parentNode != frame.parent) {
        Problem(where + ": ParentNode " + std::to_string(node->parentNode) + " statt " +
                std::to_string(frame.parent));
      }
      if (node->key.size() != static_cast<std::size_t>(keyLength)) {
        Problem(where + ": Schlüssellänge "_cp + std::to_string(node->key.size()));
      }
      if (frame.low && CompareKeys(node->key, *frame.low) < 0) {
        Problem(where + ": Schlüssel kleiner als der eines Vorfahren links davon"_cp);
      }
      if (frame.high && CompareKeys(node->key, *frame.high) >= 0) {
        Problem(where + ": Schlüssel nicht kleiner als der eines Vorfahren rechts davon"_cp);
      }
      frame.node = *node;
      frame.expanded = true;
      if (node->leftNode > 0) {
        stack.push_back({node->leftNode, frame.n, frame.low, node->key, false, {}});
      }
    }
  }

  void CompareExpected(const std::vector<IndExpectedKey>& expected) {
    std::vector<const std::string*> byRecord(
        static_cast<std::size_t>(header_.recordCount > 0 ? header_.recordCount : 0) + 1, nullptr);
    for (std::size_t i = 0; i < report_.order.size(); ++i) {
      int32_t r = report_.order[i];
      if (r >= 1 && r < static_cast<int32_t>(byRecord.size())) {
        byRecord[static_cast<std::size_t>(r)] = &keys_[i];
      }
    }
    for (const IndExpectedKey& e : expected) {
      if (e.recNo < 1 || e.recNo >= static_cast<int32_t>(byRecord.size())) {
        Problem("erwarteter Datensatz " + std::to_string(e.recNo) + " nicht im Index");
        continue;
      }
      const std::string* key = byRecord[static_cast<std::size_t>(e.recNo)];
      if (key != nullptr && *key != e.key) {
        Problem("Datensatz " + std::to_string(e.recNo) + " hat einen anderen Schlüssel"_cp);
      }
    }
    if (expected.size() != static_cast<std::size_t>(header_.recordCount)) {
      Problem(std::to_string(expected.size()) + " Schlüssel erwartet, "_cp +
              std::to_string(header_.recordCount) + " im Index");
    }
  }

  ind::Header header_;
  std::string file_;
  int32_t records_ = 0;
  std::vector<std::string> keys_;
  IndCheckReport report_;
};

IndCheckReport CheckThroughFile(const ind::Header* header, const std::string& path,
                                int32_t tableRecCount,
                                const std::vector<IndExpectedKey>* expected) {
  IndCheckReport failed;
  int error = 0;
  std::unique_ptr<File> file = Files().Open(path, OpenMode::kRead, &error);
  if (!file) {
    failed.problems.push_back("Datei nicht zu öffnen: "_cp + path);
    return failed;
  }
  char head[ind::kHeaderBytes];
  std::size_t got = 0;
  if (!file->ReadAt(0, head, sizeof head, &got) || got < sizeof head) {
    failed.problems.push_back("Kopf nicht lesbar");
    return failed;
  }
  ind::Header onDisk = ind::DecodeHeader(head);
  Checker checker(header != nullptr ? *header : onDisk, path);
  int nodeSize = ind::NodeSize(onDisk.keyLength);
  uint64_t size = 0;
  file->Size(&size);
  checker.RecordsInFile = [&] {
    return static_cast<int32_t>(size / static_cast<uint64_t>(nodeSize));
  };
  // The whole file at once: a check reads every node anyway.
  std::string bytes(static_cast<std::size_t>(size), '\0');
  std::size_t read = 0;
  if (!file->ReadAt(0, bytes.data(), bytes.size(), &read)) read = 0;
  checker.ReadNode = [&](int32_t n, ind::Node& node) {
    std::size_t at = static_cast<std::size_t>(n) * static_cast<std::size_t>(nodeSize);
    if (at + static_cast<std::size_t>(nodeSize) > read) return false;
    node = ind::DecodeNode(bytes.data() + at, onDisk.keyLength);
    return true;
  };
  return checker.Run(tableRecCount, expected);
}

}  // namespace

IndCheckReport CheckIndFile(const std::string& path, int32_t tableRecCount,
                            const std::vector<IndExpectedKey>* expected) {
  return CheckThroughFile(nullptr, path, tableRecCount, expected);
}

IndCheckReport CheckOpenIndex(const IndexSlots& slots, int slot, int32_t tableRecCount,
                              const std::vector<IndExpectedKey>* expected) {
  const IndexState* index = slots.Slot(slot);
  if (index == nullptr) {
    IndCheckReport failed;
    failed.problems.push_back("Slot " + std::to_string(slot) + " leer");
    return failed;
  }
  return CheckThroughFile(&index->header, index->fileName, tableRecCount, expected);
}

}  // namespace kavelo
