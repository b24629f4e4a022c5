/*
 * Answers ATK's questions about the window from the host's node array and callbacks. BuildTree
 * makes the application, the frame and one object per node into TheTree(); after that the class
 * functions take an object's place and look up the rest in that shared tree. Extents, states and
 * button roles are read from the host at each call, while names, ATK roles and the list of shown
 * children are fixed when the tree is built. The host must therefore outlive the objects.
 */
#include "dissolve/a11y/atk_node.h"

#include <algorithm>

namespace {

// Where an object stands: the application, the frame, or a node's index.
constexpr int kApplication = -2;
constexpr int kFrame = -1;

struct QuadrelAtkNode {
    // Must stay the first member: GObject casts between the types reuse the same address.
    AtkObject parent;
    // Zero or above is an index into the host's nodes; the two negative constants mark objects
    // that have no node.
    int place;
};

struct QuadrelAtkNodeClass {
    AtkObjectClass parent_class;
};

void ComponentInit(AtkComponentIface* iface);
void ActionInit(AtkActionIface* iface);
// The interface is there for its signals, so there is nothing to fill in.
void WindowInit(AtkWindowIface*) {}

G_DEFINE_TYPE_WITH_CODE(QuadrelAtkNode, quadrel_atk_node, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, ComponentInit)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, ActionInit)
                                G_IMPLEMENT_INTERFACE(ATK_TYPE_WINDOW, WindowInit))

int PlaceOf(gpointer object) {
    // Interface pointers such as AtkComponent are the instance's own address, so one unchecked
    // cast serves them all, but only for objects of this type.
    return reinterpret_cast<QuadrelAtkNode*>(object)->place;
}

// Null means the application or the frame. The index is not checked against node_count; it relies
// on MakeObject having been given a valid one.
const QuadrelA11yNode* NodeOf(gpointer object) {
    const int place = PlaceOf(object);
    return place >= 0 ? &a11y::TheTree().host->nodes[place] : nullptr;
}

gint NChildren(AtkObject* object) {
    const a11y::AtkTree& tree = a11y::TheTree();
    switch (PlaceOf(object)) {
        case kApplication:
            return 1;
        case kFrame:
            return static_cast<gint>(tree.shown.size());
        default:
            return 0;
    }
}

AtkObject* RefChild(AtkObject* object, gint i) {
    const a11y::AtkTree& tree = a11y::TheTree();
    AtkObject* child = nullptr;
    if (PlaceOf(object) == kApplication && i == 0) child = tree.frame;
    // The index counts shown nodes, not host nodes: if only nodes 0 and 2 were visible, child 1
    // would be node 2.
    if (PlaceOf(object) == kFrame && i >= 0 && static_cast<std::size_t>(i) < tree.shown.size())
        child = tree.shown[static_cast<std::size_t>(i)];
    // The caller owns the returned reference and drops it, so without the extra one the tree's own
    // object would be freed.
    return child ? ATK_OBJECT(g_object_ref(child)) : nullptr;
}

gint IndexInParent(AtkObject* object) {
    const int place = PlaceOf(object);
    if (place == kApplication) return -1;
    if (place == kFrame) return 0;
    const std::vector<AtkObject*>& shown = a11y::TheTree().shown;
    const auto found = std::find(shown.begin(), shown.end(), object);
    // A hidden node still has the frame as its parent but is not among its children, hence -1.
    return found == shown.end() ? -1 : static_cast<gint>(found - shown.begin());
}

AtkStateSet* RefStateSet(AtkObject* object) {
    AtkStateSet* states = ATK_OBJECT_CLASS(quadrel_atk_node_parent_class)->ref_state_set(object);
    const QuadrelA11yHost* host = a11y::TheTree().host;
    const int place = PlaceOf(object);
    if (place == kApplication) return states;
    const QuadrelA11yNode* node = NodeOf(object);
    // The application has already returned, so a null node here is the frame, which counts as
    // visible.
    if (!node || node->visible) {
        atk_state_set_add_state(states, ATK_STATE_VISIBLE);
        atk_state_set_add_state(states, ATK_STATE_SHOWING);
    }
    atk_state_set_add_state(states, ATK_STATE_ENABLED);
    atk_state_set_add_state(states, ATK_STATE_SENSITIVE);
    if (place == kFrame && host->active(host->context))
        atk_state_set_add_state(states, ATK_STATE_ACTIVE);
    if (node && node->focusable) {
        atk_state_set_add_state(states, ATK_STATE_FOCUSABLE);
        if (host->focused_node(host->context) == place)
            atk_state_set_add_state(states, ATK_STATE_FOCUSED);
    }
    return states;
}

void quadrel_atk_node_class_init(QuadrelAtkNodeClass* klass) {
    AtkObjectClass* object = ATK_OBJECT_CLASS(klass);
    object->get_n_children = NChildren;
    object->ref_child = RefChild;
    object->get_index_in_parent = IndexInParent;
    object->ref_state_set = RefStateSet;
}

void quadrel_atk_node_init(QuadrelAtkNode* node) {
    // Runs inside g_object_new, before MakeObject sets the real place; until then NodeOf gives
    // null and indexes nothing.
    node->place = kApplication;
}

// With the window at (300, 200) and a node at (10, 20), the node is at (310, 220) on screen and
// (10, 20) for window or parent coordinates. The frame is at (300, 200) for screen or parent and
// (0, 0) for window.
void GetExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height,
                AtkCoordType coords) {
    const QuadrelA11yHost* host = a11y::TheTree().host;
    const int place = PlaceOf(component);
    *x = *y = *width = *height = 0;
    if (place == kApplication) return;
    const QuadrelA11yNode* node = NodeOf(component);
    // Nodes are kept relative to the window, which is also their parent.
    const bool on_screen = coords == ATK_XY_SCREEN || (!node && coords == ATK_XY_PARENT);
    *x = (node ? node->x : 0) + (on_screen ? host->x : 0);
    *y = (node ? node->y : 0) + (on_screen ? host->y : 0);
    *width = node ? node->width : host->width;
    *height = node ? node->height : host->height;
}

void ComponentInit(AtkComponentIface* iface) {
    iface->get_extents = GetExtents;
}

// Every object implements Action, so this test is what leaves non-buttons with no actions.
bool IsButton(gpointer action) {
    const QuadrelA11yNode* node = NodeOf(action);
    return node && node->role == kQuadrelA11yPushButton;
}

gint NActions(AtkAction* action) {
    return IsButton(action) ? 1 : 0;
}

const gchar* ActionName(AtkAction* action, gint i) {
    return IsButton(action) && i == 0 ? "click" : nullptr;
}

// Only queued: the click may end the program, and the tool's request must
// be answered before that.
gboolean DoAction(AtkAction* action, gint i) {
    if (!IsButton(action) || i != 0) return FALSE;
    const QuadrelA11yHost* host = a11y::TheTree().host;
    host->queue_click(host->context, PlaceOf(action));
    return TRUE;
}

void ActionInit(AtkActionIface* iface) {
    iface->get_n_actions = NActions;
    iface->get_name = ActionName;
    iface->get_localized_name = ActionName;
    iface->do_action = DoAction;
}

AtkObject* MakeObject(int place, AtkRole role, const char* name, AtkObject* parent) {
    auto* node = static_cast<QuadrelAtkNode*>(g_object_new(quadrel_atk_node_get_type(), nullptr));
    // Set before the role and name, whose setters send notifications that may lead back to the
    // class functions.
    node->place = place;
    AtkObject* object = ATK_OBJECT(node);
    atk_object_set_role(object, role);
    atk_object_set_name(object, name);
    // Sets only the upward link; the frame's children come from the tree's shown list.
    if (parent) atk_object_set_parent(object, parent);
    return object;
}

AtkRole RoleOf(int role) {
    switch (role) {
        case kQuadrelA11yPushButton:
            return ATK_ROLE_PUSH_BUTTON;
        case kQuadrelA11yLabel:
            return ATK_ROLE_LABEL;
        default:
            return ATK_ROLE_IMAGE;
    }
}

}  // namespace

namespace a11y {

AtkTree& TheTree() {
    static AtkTree tree;
    return tree;
}

void BuildTree(const QuadrelA11yHost* host) {
    AtkTree& tree = TheTree();
    // Set first, as the class functions read the host through the tree. The application and frame
    // follow in that order because each is the parent of what comes next.
    tree.host = host;
    tree.application = MakeObject(kApplication, ATK_ROLE_APPLICATION, host->program_name, nullptr);
    tree.frame = MakeObject(kFrame, ATK_ROLE_DIALOG, host->window_name, tree.application);
    for (int i = 0; i < host->node_count; ++i) {
        const QuadrelA11yNode& node = host->nodes[i];
        AtkObject* object = MakeObject(i, RoleOf(node.role), node.name, tree.frame);
        // Hidden nodes are kept here too, so that an object's position equals its place.
        tree.nodes.push_back(object);
        if (node.visible) tree.shown.push_back(object);
        if (node.role == kQuadrelA11yLabel && !g_strcmp0(node.name, host->window_name)) {
            // ATK does not add the inverse of a relation, so both directions are set.
            atk_object_add_relationship(object, ATK_RELATION_LABEL_FOR, tree.frame);
            atk_object_add_relationship(tree.frame, ATK_RELATION_LABELLED_BY, object);
        }
    }
}

}  // namespace a11y
