#include "framework/helpers/NodeProgress.h"

#include "framework/node/Node.h"

namespace Korvo {

double Node_Progress::GetProgress(Node* node) {
    auto* i = node->components.imageRenderer;
    return i ? i->fillAmount : 0.0;
}

void Node_Progress::SetProgress(Node* node, double value) {
    if (auto* i = node->components.imageRenderer) i->fillAmount = float(value);
}

void Node_Trail::EnableTrail(Node* node, bool clear) {
    auto* t = node->components.trailRenderer;
    if (!t) return;
    t->SetEnabled(true);
    if (clear) t->Clear();
}

void Node_Trail::ClearTrail(Node* node) {
    if (auto* t = node->components.trailRenderer) t->Clear();
}

void Node_Trail::DisableTrail(Node* node) {
    if (auto* t = node->components.trailRenderer) t->SetEnabled(false);
}

}  // namespace Korvo
