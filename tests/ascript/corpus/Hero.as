package game.hero {
    import game.data.Table;
    import game.ui.Panel;

    public class Hero extends BaseHero {
        public var name:String = "hero";
        private var level:int = 1;
        protected var hp:Number = 100.5;
        var items = [];
        var stats = {str: 10, dex: 0x0A, luck: #ff, note:};
        var flags;

        public function Hero(n:String, lv:int) {
            name = n;
            level = lv;
            items = [1, "two", [3, 4], {five: 5}];
        }

        override public function levelUp(times:int):void {
            var i:int = 0;
            for (i = 0; i < times; i++) {
                level += 1;
                if (level > 99) {
                    level = 99;
                    break;
                } else if (level % 10 == 0) {
                    trace("milestone", level);
                    continue;
                } else {
                    hp *= 1.1;
                }
            }
            return;
        }

        private function describe():String {
            var text = name + ":" + level;
            for (var k in stats) {
                text += "," + k + "=" + stats[k];
            }
            for each (var it:Object in items) {
                text += "|" + it;
            }
            return text;
        }

        function classify(v) {
            switch (v) {
                case 1:
                    return "one";
                case "2":
                    trace("two");
                    break;
                case 3:
                case 4:
                    v = -v;
                    break;
                default:
                    v = !v;
            }
            return v;
        }

        function guarded() {
            try {
                Table.load("hero").rows[0].apply(this);
            } catch (e:Error) {
                trace(e.message);
            } finally {
                flags = null;
            }
            var p = new game.ui.Panel(1, 2);
            p.x = p.width >> 1;
            p.y = (p.height << 2) | 1 & 3;
            p.visible = level >= 10 && hp <= 50 || flags != null;
            --level;
            ++level;
            level--;
            while (level > 0) {
                level -= 1;
            }
            if (p is Panel) {
                p.alpha /= 2;
            }
            if (p as Panel == null) {
                p.alpha %= 2;
            }
            if (p instanceof Panel) {
                p.count -= 1;
            }
            import game.data.Extra;
            return p;
        }
    }
}
