#pragma once
// The base classes the class registry holds. Each owner defines its base in its own folder; the
// registry only keeps shared pointers to them, so a declaration is enough here.
namespace Classes::Actions {
class BasePerformAction;
}
namespace Classes::MapGenerator {
class BaseMapGenerator;
}
namespace Classes::Overlays {
class BaseOverlay;
}
namespace Classes::ElementRuns {
class BaseElementRun;
}
namespace Classes::PlayerTypes {
class BasePlayerType;
}
namespace Classes::GameButtons {
class BaseGameButtonRun;
}
namespace Names {
class BaseNameGenerator;
}
