// Huffman tree of a source: the lighter two subtrees are joined until one is left,
// each join putting the heavier subtree on the left (bit 1) and the lighter on the
// right (bit 0); then codes by path and node indices in pre-order.
#include "huffman_tree.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kNoNode = -1;
// Leaves, a dummy leaf for single-value sources and at most 255 inner nodes.
constexpr int kMaxTreeNodes = 2 * kHuffSymbolCount + 1;

struct TreeNode {
  int16_t symbol;  // -1 for an inner node
  double weight;
  int parent = kNoNode;
  int left = kNoNode;
  int right = kNoNode;
};

struct Tree {
  TreeNode nodes[kMaxTreeNodes];
  int count = 0;
  int root = kNoNode;

  int Add(int16_t symbol, double weight) {
    nodes[count] = TreeNode{symbol, weight};
    return count++;
  }
  int Top(int node) const {
    while (nodes[node].parent != kNoNode) node = nodes[node].parent;
    return node;
  }
};

// The lightest subtree top other than `except`, scanning from the least frequent leaf;
// among equal weights the first met wins.
int LightestTop(const Tree& tree, const int* order, int used, int except) {
  int found = kNoNode;
  double lowest = 2.0;
  for (int i = used - 1; i >= 0; --i) {
    const int top = tree.Top(order[i]);
    if (top != except && tree.nodes[top].weight < lowest) {
      lowest = tree.nodes[top].weight;
      found = top;
    }
  }
  return found;
}

void BuildTree(const uint32_t counts[kHuffSymbolCount], Tree& tree) {
  uint64_t total = 0;
  for (int s = 0; s < kHuffSymbolCount; ++s) total += counts[s];

  int order[kHuffSymbolCount];
  for (int s = 0; s < kHuffSymbolCount; ++s) order[s] = s;
  std::stable_sort(order, order + kHuffSymbolCount,
                   [&](int a, int b) { return counts[a] > counts[b]; });
  int used = 0;
  while (used < kHuffSymbolCount && counts[order[used]] != 0) ++used;

  tree.count = 0;
  for (int s = 0; s < kHuffSymbolCount; ++s)
    tree.Add(static_cast<int16_t>(s), static_cast<double>(counts[s]) / static_cast<double>(total));

  // k leaves need k - 1 joins; a single value is joined with a dummy leaf instead.
  const int joins = used > 1 ? used - 1 : 1;
  for (int j = 0; j < joins; ++j) {
    const int lighter = LightestTop(tree, order, used, kNoNode);
    int heavier = LightestTop(tree, order, used, lighter);
    if (heavier == kNoNode) heavier = tree.Add(0, 2.0);
    const int inner = tree.Add(-1, tree.nodes[heavier].weight + tree.nodes[lighter].weight);
    tree.nodes[inner].left = heavier;
    tree.nodes[inner].right = lighter;
    tree.nodes[heavier].parent = inner;
    tree.nodes[lighter].parent = inner;
    tree.root = inner;
  }
}

struct WalkStep {
  int node;
  int depth;
  uint64_t bits;
};

// Codes by path and the pre-order node table; returns the longest code length.
int AssignCodes(const Tree& tree, HuffCodeBook* book) {
  std::memset(book, 0, sizeof *book);
  int longest = 0;
  int index = 0;
  int nodeIndex[kMaxTreeNodes];
  WalkStep stack[kMaxTreeNodes];
  int top = 0;
  stack[top++] = {tree.root, 0, 0};
  while (top > 0) {
    const WalkStep step = stack[--top];
    const TreeNode& node = tree.nodes[step.node];
    nodeIndex[step.node] = index;
    HuffmanNode& entry = book->nodes[index++];
    if (node.left == kNoNode) {
      entry.symbol = static_cast<uint8_t>(node.symbol);
      longest = std::max(longest, step.depth);
      if (step.node < kHuffSymbolCount && step.depth <= kHuffMaxCodeLength) {
        book->codes[node.symbol].bits = static_cast<uint32_t>(step.bits);
        book->codes[node.symbol].length = static_cast<int16_t>(step.depth);
      }
      continue;
    }
    entry.symbol = kHuffInnerSymbol;
    // Right is pushed first so that the whole left subtree is numbered before it.
    stack[top++] = {node.right, step.depth + 1, step.bits << 1};
    stack[top++] = {node.left, step.depth + 1, (step.bits << 1) | 1};
  }
  for (int n = 0; n < tree.count; ++n) {
    const TreeNode& node = tree.nodes[n];
    if (node.left == kNoNode) continue;
    HuffmanNode& entry = book->nodes[nodeIndex[n]];
    entry.left = static_cast<int16_t>(nodeIndex[node.left]);
    entry.right = static_cast<int16_t>(nodeIndex[node.right]);
  }
  book->nodeCount = static_cast<int16_t>(index);
  book->longestCode = static_cast<int16_t>(longest);
  return longest;
}

}  // namespace

bool HuffCodeBookBuild(const uint32_t counts[kHuffSymbolCount], HuffCodeBook* book) {
  uint32_t work[kHuffSymbolCount];
  std::memcpy(work, counts, sizeof work);
  bool any = false;
  for (uint32_t c : work) any = any || c != 0;
  if (!any) return false;

  Tree tree;
  for (;;) {
    BuildTree(work, tree);
    if (AssignCodes(tree, book) <= kHuffMaxCodeLength) return true;
    // Halving every count (keeping each byte value present) evens out the weights
    // until the deepest leaf fits; the file still stores the true length.
    for (uint32_t& c : work)
      if (c != 0) c = c / 2 + 1;
  }
}
