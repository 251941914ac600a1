// The floating score text a block or an enemy carries as a child: shown as a root object at
// the piece while it pops, so it can outlive the piece, then taken back as a child.
#pragma once

class GameObject;
class Transform;

namespace floating_text {
// Activates `text`, detaches it at `piece`'s position, upright, and pops its scale to 1 and back
// (`popSeconds` each way). When the pop ends and the piece still exists, the text is attached
// to it again (Reattach).
void Pop(GameObject& text, GameObject& piece, float popSeconds);
// Makes `text` a child of `piece` again, at the piece's position and unrotated.
void Reattach(Transform& text, Transform& piece);
}  // namespace floating_text
